/*
 * Checks what a viewer sees of requests: the card list, the card's two forms, the sheet for filing
 * a request, the order choice on it, and the message composer. Each test drives a session with
 * actions, renders a view from the state it is left in, and compares fields of the resulting JSON.
 * The current viewer is part of that state, so the same data renders differently after a viewer
 * switch, and the switch has to come before the render it should affect.
 */
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// Renders the whole requests screen anew for the session's current viewer, so a card taken before
// an action does not follow it. An id the viewer's screen does not show gives a null Json, which
// callers have to tell apart from a card.
Json cardOf(const Session& session, const std::string& id) {
  const Json screen = view(session.state(), "requests");
  for (const Json& card : screen["cards"]) {
    if (card["id"] == id) return card;
  }
  return Json();
}

// What each persona's card offers as a request moves on.
TEST(RequestCardTest, StatusAreaByPersonaAndState) {
  struct Case {
    // The bar is free to act as separator because no action's JSON here contains one.
    const char* steps;  // actions before, separated by '|'
    const char* viewer;
    bool decide;
    const char* status;  // "" when deciding
    const char* offer;   // "" for none
    bool recorded;
  };
  const Case cases[] = {
      {"", "owner", true, "", "", false},
      {"", "m-lata", false, "Waiting for owner", "", false},
      {R"({"type": "RESOLVE_REQUEST", "id": "r1", "approve": true})", "owner", false, "Approved by you",
       "Record ₹640 as expense", false},
      {R"({"type": "RESOLVE_REQUEST", "id": "r1", "approve": true})", "m-lata", false, "Approved by owner", "", false},
      {R"({"type": "RESOLVE_REQUEST", "id": "r1", "approve": false})", "owner", false, "Declined by you", "", false},
      {R"({"type": "RESOLVE_REQUEST", "id": "r1", "approve": false})", "m-lata", false, "Declined by owner", "", false},
      {R"({"type": "RESOLVE_REQUEST", "id": "r1", "approve": true}|{"type": "RECORD_REQUEST_EXPENSE", "id": "r1"})",
       "owner", false, "Approved by you", "", true},
      {R"({"type": "RESOLVE_REQUEST", "id": "r1", "approve": true}|{"type": "RECORD_REQUEST_EXPENSE", "id": "r1"})",
       "m-lata", false, "Approved by owner", "", true},
      {R"({"type": "RESOLVE_REQUEST", "id": "r1", "approve": true}|{"type": "RECORD_REQUEST_EXPENSE", "id": "r1", "skip": true})",
       "owner", false, "Approved by you", "", false},
      // An approved request without an amount has nothing to record.
      {R"({"type": "RESOLVE_REQUEST", "id": "r2", "approve": true})", "owner", false, "Approved by you", "", false},
  };
  // A fresh session per row keeps one row's decisions out of the next.
  for (const Case& c : cases) {
    Session session("kulfi");
    std::string steps = c.steps;
    // Applies the steps one by one. For "ab|cd", start 0 finds the bar at 2 and applies "ab";
    // start 3 finds none, so the cut falls at the length 5 and "cd" is applied; start 6 then ends
    // the loop. Without the check for empty steps, a row with no steps would apply an empty
    // action.
    for (std::size_t start = 0; !steps.empty() && start <= steps.size();) {
      const std::size_t bar = std::min(steps.find('|', start), steps.size());
      session.apply(steps.substr(start, bar - start).c_str());
      start = bar + 1;
    }
    // The viewer changes after the steps, so they run as the session's starting viewer and the
    // row's persona affects just what is rendered.
    session.apply(SetViewer{c.viewer});
    // Rows name their request only inside the steps, so the id is recovered from there; a row
    // without steps falls to r1.
    const std::string id = std::string(c.steps).find("r2") != std::string::npos ? "r2" : "r1";
    const Json card = cardOf(session, id);
    const std::string where = std::string(c.viewer) + " after " + c.steps;
    // Stops here on a missing card, since the field lookups below would have nothing to read.
    ASSERT_FALSE(card.is_null()) << where;
    EXPECT_EQ(card["decide"], c.decide) << where;
    // A null status is turned into the empty string so that it can be compared with the table's ""
    // for a card that is still to be decided.
    EXPECT_EQ(card["status"].is_null() ? "" : card["status"]["text"].get<std::string>(), c.status) << where;
    EXPECT_EQ(card["offer"].is_null() ? "" : card["offer"].get<std::string>(), c.offer) << where;
    EXPECT_EQ(card["recorded"], c.recorded) << where;
  }
}

// Both forms show the same request r1. The full label joins team, request number and order code,
// while the card inside the order's own timeline leaves the code out and marks itself compact.
TEST(RequestCardTest, FullCardNamesTheOrderTheCompactOneDoesNot) {
  Session session("kulfi");
  const Json full = cardOf(session, "r1");
  EXPECT_EQ(full["label"], "Kitchen · R1 · MKH·01");
  EXPECT_EQ(full["compact"], false);
  EXPECT_EQ(full["urgent"], true);
  EXPECT_EQ(full["title"], "Dry ice — 4 slabs for the hotel order");
  EXPECT_EQ(full["amount"], "₹640");
  EXPECT_EQ(full["status"], nullptr);

  // The compact card is read from the last entry of o1's timeline, so this depends on r1 standing
  // at the end of that thread.
  const Json thread = view(session.state(), "orderTimeline", {{"orderId", "o1"}});
  const Json compact = thread["entries"].back()["card"];
  EXPECT_EQ(compact["label"], "Kitchen · R1");
  EXPECT_EQ(compact["compact"], true);

  // With no linked order the label ends after the request number, and a missing amount is null,
  // not a zero sum.
  const Json other = cardOf(session, "r2");
  EXPECT_EQ(other["label"], "Delivery · R2") << "no order linked";
  EXPECT_TRUE(other["amount"].is_null());
  EXPECT_EQ(cardOf(session, "r3")["label"], "Kitchen · R3 · MKH·03");
  EXPECT_TRUE(cardOf(session, "r3")["detail"].is_null());
}

// A member's list is chosen by who filed the request, not by team. The newly added request gets
// the id r100 and comes before the older ones in both Suresh's and the owner's list. The label and
// the right to file belong to members: the owner gets a null label and cannot file.
TEST(RequestsViewTest, OwnerSeesEveryRequestMemberOnlyOwn) {
  Session session("kulfi");
  session.apply(R"({"type": "SET_VIEWER", "id": "m-suresh"})");
  session.apply(R"({"type": "ADD_REQUEST", "text": "Cardamom", "detail": "", "amountPaise": 0, "urgent": false, "orderId": ""})");
  const Json suresh = view(session.state(), "requests");
  EXPECT_EQ(field(suresh["cards"], "id"), (Texts{"r100", "r3"})) << "not Lata's r1, though she is in his team";
  EXPECT_EQ(suresh["label"], "Kitchen · Matka Kulfi House");
  EXPECT_EQ(suresh["canFile"], true);

  // A member who has filed nothing still gets a screen, with an empty card list.
  session.apply(R"({"type": "SET_VIEWER", "id": "m-anjali"})");
  EXPECT_TRUE(view(session.state(), "requests")["cards"].empty());

  session.apply(R"({"type": "SET_VIEWER", "id": "owner"})");
  const Json owner = view(session.state(), "requests");
  EXPECT_EQ(field(owner["cards"], "id"), (Texts{"r100", "r1", "r2", "r3"}));
  EXPECT_TRUE(owner["label"].is_null());
  EXPECT_EQ(owner["canFile"], false);
}

TEST(RequestsViewTest, AMemberWhoseTeamIsGoneIsLabelledWithTheBusinessAlone) {
  Json dataset = sampleJson("kulfi");
  // Relies on the first member in the dataset being m-suresh, the viewer chosen below. A team id
  // that matches no team gives a null label but does not take away the right to file.
  dataset["members"][0]["teamId"] = "gone";
  Session session(dataset);
  session.apply(R"({"type": "SET_VIEWER", "id": "m-suresh"})");
  const Json screen = view(session.state(), "requests");
  EXPECT_TRUE(screen["label"].is_null()) << screen["label"];
  EXPECT_EQ(screen["canFile"], true);
}

// The sheet turns raw typed text into the values to send. Typed rupees become paise, so "640"
// gives 64000, while an empty, missing or unreadable amount gives 0. Blank text alone prevents
// sending; a bad amount or order choice does not.
TEST(RequestSheetViewTest, WhatIsSentFromWhatIsTyped) {
  Session session("kulfi");
  session.apply(R"({"type": "SET_VIEWER", "id": "m-suresh"})");
  struct Case {
    Json params;
    bool canSend;
    std::int64_t amountPaise;
    const char* orderId;
  };
  const Case cases[] = {
      {{{"text", "Rock salt"}, {"rupees", "640"}, {"urgent", true}, {"orderId", "o1"}}, true, 64000, "o1"},
      // Switching urgent off drops the chosen order from what is sent.
      {{{"text", "Rock salt"}, {"rupees", ""}, {"urgent", false}, {"orderId", "o1"}}, true, 0, ""},
      {{{"text", "  "}, {"rupees", "abc"}, {"urgent", true}, {"orderId", ""}}, false, 0, ""},
      // A choice kept from another persona's queue (o8 is the delivery team's) links nothing.
      {{{"text", "Rock salt"}, {"urgent", true}, {"orderId", "o8"}}, true, 0, ""},
      {{{"text", "Rock salt"}, {"urgent", true}, {"orderId", "o-none"}}, true, 0, ""},
      {Json::object(), false, 0, ""},
  };
  // The params are printed with a failure because the rows carry no name of their own.
  for (const Case& c : cases) {
    const Json sheet = view(session.state(), "requestSheet", c.params);
    EXPECT_EQ(sheet["canSend"], c.canSend) << c.params;
    EXPECT_EQ(sheet["amountPaise"], c.amountPaise) << c.params;
    EXPECT_EQ(sheet["orderId"], c.orderId) << c.params;
  }
}

TEST(RequestSheetViewTest, OrderChoiceIsTheMembersQueue) {
  Session session("kulfi");
  // Each call leaves the shared session on the viewer it was given, so the calls build on one
  // another in order.
  const auto choices = [&](const char* viewer) {
    session.apply(SetViewer{viewer});
    return field(view(session.state(), "requestSheet")["orders"], "text");
  };
  // In the kulfi sample o1, o2 and o3 stand in the kitchen's stages. MKH·06 is offered too
  // although it is still in the stage "new", while the cancelled o7 is left out despite standing
  // in "confirmed". The owner has no queue and so gets no choices.
  EXPECT_EQ(choices("m-suresh"), (Texts{"MKH·01 · Hotel Sahyadri Grand", "MKH·02 · Joshi Caterers",
                                        "MKH·03 · PMC Staff Canteen", "MKH·06 · Joshi Caterers"}));
  EXPECT_TRUE(choices("owner").empty());
}

// Blank covers Unicode spaces as well: the ideographic space U+3000 counts as nothing typed.
// Spaces around real text do not prevent sending, and text that looks like markup counts as
// ordinary text.
TEST(ComposerViewTest, SendsOnlyWhatIsNotBlank) {
  Session session("kulfi");
  const std::pair<const char*, bool> cases[] = {
      {"", false}, {"   ", false}, {"\u3000", false}, {"  hello  ", true}, {"<img src=x onerror=alert(1)>", true},
  };
  for (const auto& [text, canSend] : cases) {
    EXPECT_EQ(view(session.state(), "composer", {{"text", text}})["canSend"], canSend) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace ondaro
