/*
 * Checks what the views about syncing hand to the screen: the status line, connecting, inviting,
 * joining, settings, the switcher and the route of an order whose id changed. The tests build a
 * fixture state, pass the host's own facts, such as the connection or a typed address, as JSON
 * parameters, and compare fields of the JSON that view returns. Most use a table of cases, with
 * null standing for something that is not to be drawn. Since each case asks for its view anew, no
 * result depends on an earlier one.
 */
#include <gtest/gtest.h>

#include <string>

#include "local_clock.h"
#include "select_fixture.h"
#include "view_fixture.h"

namespace ondaro {
namespace {

using Json = nlohmann::json;
using fixture::viewedBy;
using fixture::workflowState;
using viewing::view;

TEST(SyncStatusViewTest, SaysTheConnectionAndTheChangesWaiting) {
  struct Case {
    Json params;
    // Json and not a C string, because a case may expect null, meaning no line at all.
    Json text;
    const char* tone;
    Json detail;
  };
  // "Signed out: " at the start of a reason changes the line only when the connection is offline:
  // the rest of the reason moves into the text, the tone becomes "out" and the five waiting
  // changes are no longer mentioned. While connecting, the same reason stays in detail. With
  // nothing after the prefix, the dash is dropped too. Connection names are matched exactly, so
  // "Connected" with a capital gives no line.
  const Case cases[] = {
      {{{"connection", "connected"}, {"waiting", 0}}, "Connected", "ok", nullptr},
      {{{"connection", "connected"}}, "Connected", "ok", nullptr},
      {{{"connection", "connected"}, {"waiting", 2}}, "Connected · 2 changes waiting", "busy", nullptr},
      {{{"connection", "connected"}, {"waiting", 1}}, "Connected · 1 change waiting", "busy", nullptr},
      {{{"connection", "connecting"}}, "Connecting…", "busy", nullptr},
      {{{"connection", "connecting"}, {"waiting", 4}}, "Connecting… · 4 changes waiting", "busy", nullptr},
      {{{"connection", "offline"}, {"waiting", 3}}, "Offline · 3 changes waiting", "off", nullptr},
      {{{"connection", "offline"}, {"waiting", 1}}, "Offline · 1 change waiting", "off", nullptr},
      {{{"connection", "offline"}}, "Offline", "off", nullptr},
      {{{"connection", "offline"}, {"waiting", 2}, {"reason", "the server could not be reached"}},
       "Offline · 2 changes waiting", "off", "the server could not be reached"},
      {{{"connection", "offline"}, {"waiting", 5}, {"reason", "Signed out: The owner signed this device out."}},
       "Signed out — The owner signed this device out.", "out", nullptr},
      {{{"connection", "offline"}, {"reason", "Signed out: "}}, "Signed out", "out", nullptr},
      {{{"connection", "connecting"}, {"reason", "Signed out: no"}}, "Connecting…", "busy", "Signed out: no"},
      // A count that is not one is read as none rather than drawn.
      {{{"connection", "offline"}, {"waiting", -3}}, "Offline", "off", nullptr},
      {{{"connection", "offline"}, {"waiting", "7"}}, "Offline", "off", nullptr},
      // Not connected, or a state the host does not give: no line.
      {Json::object(), nullptr, "ok", nullptr},
      {{{"connection", "Connected"}, {"waiting", 2}}, nullptr, "ok", nullptr},
      {{{"connection", "signedOut"}}, nullptr, "ok", nullptr},
  };
  const AppState state = workflowState();
  for (const Case& c : cases) {
    // Being const, this object cannot gain a key when it is read, and nlohmann::json requires the
    // key to exist in that case. The view must therefore write null for an absent text or detail
    // and not leave the field out.
    const Json status = view(state, "syncStatus", c.params);
    EXPECT_EQ(status["text"], c.text) << c.params;
    EXPECT_EQ(status["tone"], c.tone) << c.params;
    EXPECT_EQ(status["detail"], c.detail) << c.params;
  }
}

TEST(SyncConnectViewTest, OnlyTheOwnerOfAKeptBusinessIsOfferedToConnectIt) {
  struct Case {
    const char* what;
    const char* viewer;
    Json params;
    // Whether the address form is offered. It is never expected together with connected, and for a
    // sample or a member neither is.
    bool form;
    bool connected;
  };
  // A member of a connected business gets neither part, even though connectedTo is passed: the
  // address is shown to the owner alone.
  const Case cases[] = {
      {"a sample", "owner", Json::object(), false, false},
      {"a kept business, the owner", "owner", {{"kept", true}}, true, false},
      {"a kept business, a member", "m-suresh", {{"kept", true}}, false, false},
      {"a connected business, the owner", "owner", {{"kept", true}, {"connectedTo", "ws://127.0.0.1:8750"}}, false, true},
      {"a connected business, a member", "m-ravi", {{"kept", true}, {"connectedTo", "ws://127.0.0.1:8750"}}, false, false},
  };
  for (const Case& c : cases) {
    // The viewer has to be set here because the rule depends on who is looking. The tests below
    // use workflowState() as it is and still get the form, so its viewer is the owner.
    const Json devices = view(viewedBy(workflowState(), c.viewer), "syncConnect", c.params);
    EXPECT_EQ(devices["connect"].is_object(), c.form) << c.what;
    EXPECT_EQ(devices["connected"].is_object(), c.connected) << c.what;
    EXPECT_EQ(devices["heading"], "Devices") << c.what;
  }
}

TEST(SyncConnectViewTest, ConnectWaitsForAnAddressAndShowsTheRefusalInPlace) {
  struct Case {
    Json params;
    bool canConnect;
    const char* connectText;
    Json problem;
  };
  // The address in the second case is made of spaces and a no-break space, so trimming ASCII
  // blanks alone would wrongly enable the button. A refusal leaves the button enabled, so that the
  // owner can correct the address and try again; an attempt under way disables it.
  const Case cases[] = {
      {{{"kept", true}}, false, "Connect", nullptr},
      {{{"kept", true}, {"address", " \u00a0 "}}, false, "Connect", nullptr},
      {{{"kept", true}, {"address", "wss://sync.example.com"}}, true, "Connect", nullptr},
      {{{"kept", true}, {"address", "wss://sync.example.com"}, {"connecting", true}}, false, "Connecting…", nullptr},
      {{{"kept", true}, {"address", "ws://10.0.0.4"}, {"refusal", "a plain ws:// address must be this machine"}}, true,
       "Connect", "Not connected: a plain ws:// address must be this machine"},
  };
  for (const Case& c : cases) {
    const Json devices = view(workflowState(), "syncConnect", c.params);
    // Stops the test if the form is missing, since the checks below look up keys inside it.
    ASSERT_TRUE(devices["connect"].is_object()) << c.params;
    EXPECT_EQ(devices["connect"]["canConnect"], c.canConnect) << c.params;
    EXPECT_EQ(devices["connect"]["connectText"], c.connectText) << c.params;
    EXPECT_EQ(devices["connect"]["addressLabel"], "Server address");
    EXPECT_EQ(devices["problem"], c.problem) << c.params;
  }
}

TEST(SyncConnectViewTest, ConnectedSaysWhereAndWhatBecameOfARevoke) {
  const Json connected = {{"kept", true}, {"connectedTo", "wss://sync.example.com"}};
  struct Case {
    Json extra;
    Json outcome;
  };
  // A failure outranks the name: with both revoked and revokeFailure given, the outcome reports
  // only that the sign-out did not happen.
  const Case cases[] = {
      {Json::object(), nullptr},
      {{{"revoked", "m-ravi"}}, "Ravi is signed out on every device, and their codes no longer work."},
      {{{"revoked", "m-ravi"}, {"revokeFailure", "the server is not reachable"}}, "Not signed out: the server is not reachable"},
      // A stale refusal from before the connection is not shown once connected.
      {{{"refusal", "no answer"}}, nullptr},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that the keys merged in by update do not leak into the next
    // one.
    Json params = connected;
    params.update(c.extra);
    const Json devices = view(workflowState(), "syncConnect", params);
    EXPECT_EQ(devices["connected"]["text"], "Connected to wss://sync.example.com") << c.extra;
    EXPECT_EQ(devices["outcome"], c.outcome) << c.extra;
    EXPECT_EQ(devices["problem"], nullptr) << c.extra;
  }
}

TEST(SyncConnectViewTest, AHostileAddressIsTextIsolatedFromTheLine) {
  const Json devices = view(workflowState(), "syncConnect", {{"kept", true}, {"connectedTo", "wss://\u202Emoc.evil<b>"}});
  // U+202E would reverse the text after it, so the address is wrapped in U+2068 and U+2069, which
  // confine its effect to the address. The ordinary address in the test above gets no such marks.
  // The angle brackets pass through unchanged, as the view returns text and not markup.
  EXPECT_EQ(devices["connected"]["text"], "Connected to \u2068wss://\u202Emoc.evil<b>\u2069");
}

TEST(BusinessSettingsViewTest, AConnectedBusinessOffersEachPersonACodeAndTheJoinedASignOut) {
  struct Case {
    const char* what;
    bool connected;
    const char* person;
    Json inviteText;
    Json revokeText;
  };
  // Signing out needs someone who has joined, so m-imran is offered a code but no sign-out.
  // Without a connection neither is offered.
  const Case cases[] = {
      {"not connected", false, "m-ravi", nullptr, nullptr},
      {"connected, joined", true, "m-ravi", "Invite", "Sign out"},
      {"connected, not joined yet", true, "m-imran", "Invite", nullptr},
  };
  for (const Case& c : cases) {
    const Json settings = view(workflowState(), "businessSettings", {{"connected", c.connected}});
    // Stays null when no group lists the person, which the is_object assertion below turns into a
    // clear failure.
    Json row;
    for (const auto& group : settings["groups"]) {
      for (const auto& person : group["people"]) {
        if (person["id"] == c.person) row = person;
      }
    }
    ASSERT_TRUE(row.is_object()) << c.what;
    EXPECT_EQ(row["inviteText"], c.inviteText) << c.what;
    EXPECT_EQ(row["revokeText"], c.revokeText) << c.what;
  }
  const Json settings = view(workflowState(), "businessSettings", {{"connected", true}});
  // Relies on the fixture's order, with Ravi first in the second group; reordering its teams or
  // members breaks this lookup, while the search by id above would still work.
  const Json ravi = settings["groups"][1]["people"][0];
  EXPECT_EQ(ravi["inviteLabel"], "Make a code for Ravi to sign in on their own device");
  EXPECT_EQ(ravi["revokeLabel"], "Sign Ravi out on every device");
}

TEST(InviteSheetViewTest, ShowsTheCodeUntilWhenAndWhatToDoWithIt) {
  // The sheet has to give this moment back as "11 Dec, 6:24 pm", with 18:24 turned to the
  // twelve-hour clock.
  const Timestamp expires = localTime(2025, 12, 11, 18, 24);
  struct Case {
    const char* what;
    Json params;
    Json code;
    Json waiting;
    Json validUntil;
    const char* copyText;
    Json problem;
  };
  // The waiting line appears only while there is neither a code nor a refusal. An expiry that
  // cannot be read costs just the "Valid until" line; the code is still shown and can be copied.
  const Case cases[] = {
      {"asked for", {{"person", "m-ravi"}}, nullptr, "Asking the server for a code…", nullptr, "Copy", nullptr},
      {"made", {{"person", "m-ravi"}, {"code", "K7QF-2MXP-9D4A"}, {"expires", expires.ms()}}, "K7QF-2MXP-9D4A", nullptr,
       "Valid until 11 Dec, 6:24 pm", "Copy", nullptr},
      {"copied", {{"person", "m-ravi"}, {"code", "K7QF-2MXP-9D4A"}, {"expires", expires.ms()}, {"copied", true}},
       "K7QF-2MXP-9D4A", nullptr, "Valid until 11 Dec, 6:24 pm", "Copied", nullptr},
      {"an expiry not a whole number", {{"person", "m-ravi"}, {"code", "K7QF-2MXP-9D4A"}, {"expires", "soon"}},
       "K7QF-2MXP-9D4A", nullptr, nullptr, "Copy", nullptr},
      {"refused", {{"person", "m-ravi"}, {"refusal", "only the owner may invite"}}, nullptr, nullptr, nullptr, "Copy",
       "No code: only the owner may invite"},
  };
  for (const Case& c : cases) {
    const Json sheet = view(workflowState(), "inviteSheet", c.params);
    EXPECT_EQ(sheet["title"], "Invite Ravi") << c.what;
    EXPECT_EQ(sheet["code"], c.code) << c.what;
    // Tied to the code itself and not given per case: copying is possible exactly when there is a
    // code to copy.
    EXPECT_EQ(sheet["canCopy"], !c.code.is_null()) << c.what;
    EXPECT_EQ(sheet["waiting"], c.waiting) << c.what;
    EXPECT_EQ(sheet["expires"], c.validUntil) << c.what;
    EXPECT_EQ(sheet["copyText"], c.copyText) << c.what;
    EXPECT_EQ(sheet["problem"], c.problem) << c.what;
    EXPECT_EQ(sheet["revokeText"], "Revoke") << c.what;
  }
}

TEST(InviteSheetViewTest, AHostileNameIsTextAndCannotTurnTheLine) {
  AppState state = workflowState();
  // Replaces the whole member list, so this person is the only one the sheet can find.
  state.members = List<Member>{{"m-x", "<img src=x onerror=alert(1)>\u202E", "kitchen", false, std::nullopt}};
  const Json sheet = view(state, "inviteSheet", {{"person", "m-x"}});
  EXPECT_EQ(sheet["title"], "Invite \u2068<img src=x onerror=alert(1)>\u202E\u2069");
  const Json unknown = view(state, "inviteSheet", {{"person", "m-nobody"}});
  EXPECT_EQ(unknown["title"], "Invite Someone no longer here");
}

TEST(JoinSheetViewTest, JoinWaitsForBothFieldsAndShowsTheRefusal) {
  struct Case {
    Json params;
    bool canJoin;
    const char* joinText;
    Json problem;
  };
  // Both fields must hold more than blanks, and no join may be under way. The code's form is not
  // judged here: "k7qf2mxp9d4a", in lowercase and without dashes, enables the button as well.
  // After a refusal the button stays enabled for another try.
  const Case cases[] = {
      {Json::object(), false, "Join", nullptr},
      {{{"address", "wss://sync.example.com"}}, false, "Join", nullptr},
      {{{"code", "K7QF-2MXP-9D4A"}}, false, "Join", nullptr},
      {{{"address", "wss://sync.example.com"}, {"code", "  "}}, false, "Join", nullptr},
      {{{"address", "wss://sync.example.com"}, {"code", "k7qf2mxp9d4a"}}, true, "Join", nullptr},
      {{{"address", "wss://sync.example.com"}, {"code", "K7QF-2MXP-9D4A"}, {"joining", true}}, false, "Joining…", nullptr},
      {{{"address", "ws://127.0.0.1:8750"}, {"code", "K7QF-2MXP-9D4A"}, {"refusal", "this code has been used"}}, true, "Join",
       "Not joined: this code has been used"},
  };
  for (const Case& c : cases) {
    const Json sheet = view(workflowState(), "joinSheet", c.params);
    EXPECT_EQ(sheet["title"], "Join a business");
    EXPECT_EQ(sheet["addressLabel"], "Server address");
    EXPECT_EQ(sheet["codeLabel"], "Invite code");
    EXPECT_EQ(sheet["canJoin"], c.canJoin) << c.params;
    EXPECT_EQ(sheet["joinText"], c.joinText) << c.params;
    EXPECT_EQ(sheet["problem"], c.problem) << c.params;
  }
}

TEST(BusinessPickerViewTest, AWindowThatCanKeepOffersToJoinABusiness) {
  // The offer depends on canKeep, and leaving that parameter out counts as no.
  EXPECT_EQ(view(workflowState(), "businessPicker", {{"canKeep", true}})["join"], "Join a business");
  EXPECT_EQ(view(workflowState(), "businessPicker", Json::object())["join"], nullptr);
}

TEST(SwitcherViewTest, ASignedInDeviceNamesItsPersonAndOffersNoOneElse) {
  struct Case {
    const char* person;
    Json name;
    Json team;
  };
  const Case cases[] = {
      {"m-suresh", "Suresh", "Kitchen"},
      {"owner", "Meera", "Owner"},
      {"m-ghost", "Ghost", nullptr},  // whose team is gone
      {"m-left", "Someone no longer here", nullptr},
  };
  for (const Case& c : cases) {
    const Json switcher = view(workflowState(), "switcher", {{"kept", true}, {"signedIn", c.person}});
    EXPECT_EQ(switcher["label"], "Signed in as") << c.person;
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping,
    // and the commas inside would split the macro's arguments.
    EXPECT_EQ(switcher["signedIn"], (Json{{"name", c.name}, {"team", c.team}})) << c.person;
    EXPECT_EQ(switcher["options"], Json::array()) << c.person << ": a signed-in device offers no one to switch to";
  }
  const Json notSignedIn = view(workflowState(), "switcher", {{"kept", true}});
  EXPECT_EQ(notSignedIn["signedIn"], nullptr);
  EXPECT_FALSE(notSignedIn["options"].empty());
}

TEST(MovedRouteViewTest, TheThreadShownFollowsItsOrderToItsNewId) {
  // The first two entries form a chain on purpose. Each path is moved by one entry only, so
  // /order/o5 becomes o6 and does not run on to o7, which is where the former o6 went.
  const Json moved = Json::array({{{"from", "o5"}, {"to", "o6"}}, {{"from", "o6"}, {"to", "o7"}}, {{"from", "a b"}, {"to", "o/9"}}});
  struct Case {
    const char* path;
    Json to;
  };
  // Ids are decoded before they are compared and encoded again afterwards: "a%20b" matches "a b",
  // and the slash in "o/9" becomes %2F so that it does not start a new path segment. The route's
  // name matches in any case, but extra segments or an empty id give null.
  const Case cases[] = {
      {"/order/o5", "/order/o6"},   {"/order/o6", "/order/o7"}, {"/ORDER/o5", "/order/o6"},
      {"/order/a%20b", "/order/o%2F9"}, {"/order/o4", nullptr},   {"/order/o5/x", nullptr},
      {"/teams/o5", nullptr},        {"/", nullptr},             {"/order/", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view(workflowState(), "movedRoute", {{"path", c.path}, {"moved", moved}})["path"], c.to) << c.path;
  }
  // Four entries of the wrong shape: an array, a number, one with no "to" and one whose "to" is a
  // number. Two of them name o5, yet the route stays as it is.
  const Json broken = Json::array({Json::array({"o5", "o6"}), 3, {{"from", "o5"}}, {{"from", "o5"}, {"to", 6}}});
  EXPECT_EQ(view(workflowState(), "movedRoute", {{"path", "/order/o5"}, {"moved", broken}})["path"], nullptr)
      << "broken entries are passed over";
}

}  // namespace
}  // namespace ondaro
