/*
 * Tests the owner's changes to how a business is set up: its name and city, the owner's name, its
 * teams and its people. The main table applies one JSON action per case in a new Session over the
 * kulfi dataset and expects a log line telling the change, a toast refusing it, or the very same
 * state. The tests after it cover what a single row can't show: that a member may change nothing,
 * how names are compared, how a rename carries through past lines, what a removal leaves behind,
 * and how new ids keep clear of stray channels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "reduce/setup_rules.h"
#include "reduce_fixture.h"
#include "reduce_invariants.h"
#include "select/stages.h"
#include "select/unread.h"

namespace ondaro::reducing {
namespace {

// Returns a pointer into the state's own list, or null when no member has the id, so it is good
// only while that state is held.
const Member* memberWithId(const AppState& s, std::string_view id) {
  for (const Member& member : s.members) {
    if (member.id == id) return &member;
  }
  return nullptr;
}

// Looks a channel up by its team's id alone, so a removal can be checked after the team itself is
// gone.
bool hasChannel(const AppState& s, std::string_view teamId) {
  for (const Channel& channel : s.channels) {
    if (channel.teamId == teamId) return true;
  }
  return false;
}

// Changed means one new log line and no new toast, Refused one new toast and nothing else, and
// Unchanged the same state object.
enum class Outcome { Changed, Refused, Unchanged };

// One of the owner's changes to kulfi (owner Meera; Kitchen: Suresh, Lata; Delivery:
// Ravi and Imran, invited; Accounts: Anjali), after the actions in `before`.
struct SetupCase {
  // Becomes part of the gtest name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  // Applied in order and not checked themselves: a step here that is refused shows only through
  // the outcome of `action`.
  std::vector<const char*> before;
  const char* action;
  Outcome outcome;
  std::string text;  // the log line it writes, or the toast that refuses it
  std::function<std::string(const AppState&)> check = nullptr;  // what else must hold; empty when it does
};

// gtest finds this by its name and argument types when it prints a parameter; without it a failure
// would show the struct as raw bytes.
void PrintTo(const SetupCase& c, std::ostream* out) { *out << c.name; }

// Holds nothing: each case makes its own Session, so the cases can run in any order or alone.
class BusinessSetupTest : public ::testing::TestWithParam<SetupCase> {};

TEST_P(BusinessSetupTest, ChangesOrRefusesAsTheOwnerExpects) {
  const SetupCase& c = GetParam();
  Session run("kulfi");
  for (const char* json : c.before) run.apply(json);
  // Holds on to the state from before the action, so that old and new can be compared side by
  // side.
  const StatePtr before = run.ptr();
  // Read before the action is applied, because the log line must carry the time at which the
  // action was given.
  const Timestamp at = run.clock;
  const StatePtr after = run.apply(c.action);

  switch (c.outcome) {
    case Outcome::Unchanged:
      // Compares the pointers, not the contents: an action with no effect must hand back the same
      // state, so even an equal copy fails.
      EXPECT_EQ(after, before) << "the state changed";
      break;
    case Outcome::Refused:
      // An ASSERT, since back() below needs a toast to be there. Exactly one more also rules out a
      // refusal told twice.
      ASSERT_EQ(after->toasts.size(), before->toasts.size() + 1) << "no toast";
      EXPECT_EQ(after->toasts.back().text, c.text);
      EXPECT_EQ(refusalChangesOnlyToasts(*before, *after), "");
      break;
    case Outcome::Changed:
      // Exactly one line, so a change is not logged twice and the checks below can take the last
      // line to be this action's.
      ASSERT_EQ(after->log.size(), before->log.size() + 1) << "no log line";
      EXPECT_EQ(after->log.back().text, c.text);
      EXPECT_EQ(after->log.back().kind, LogKind::Business);
      EXPECT_EQ(after->log.back().actor, "Meera");
      EXPECT_EQ(after->log.back().at, at);
      // A change to the setup belongs to no order, so its log line must name none.
      EXPECT_FALSE(after->log.back().orderId);
      EXPECT_EQ(after->toasts.size(), before->toasts.size()) << "a change is not a notice";
      break;
  }
  // A case without a check holds an empty std::function, and calling that would throw.
  if (c.check) {
    EXPECT_EQ(c.check(*after), "");
  }
}

// Turns a condition into the kind of answer a check gives: empty when it holds, otherwise the
// given words, which gtest then prints.
std::string expect(bool holds, const std::string& otherwise) { return holds ? "" : otherwise; }

// Stages are looked at before people: the kitchen has both, and its removal is refused with this
// text.
const char* kStagesLeft = "Can't remove — this team still does stages. Hand them to another team first.";
// Shown once the team does no stage, so the cases for it first leave Delivered without a team. An
// invited person counts too: with Ravi moved away, Imran alone keeps Delivery from being removed.
const char* kPeopleLeft = "Can't remove — this team still has people. Move or remove them first.";

// Names are trimmed first: “ Matka Kulfi House ” becomes the present name and changes nothing, and
// a lone no-break space is blank. A blank name is refused, but a blank city clears the city. A
// name taken by another is refused whatever its letter case, with the owner, members and invited
// people sharing one set of names and the teams another. The one being renamed is not its own
// rival, so “Lata” may become “LATA”. An action on an unknown id changes nothing and shows no
// toast.
INSTANTIATE_TEST_SUITE_P(
    Kulfi, BusinessSetupTest,
    ::testing::Values(
        // The business itself.
        SetupCase{"BusinessRenamed", {}, R"({"type": "BUSINESS_RENAME", "name": "  Matka Kulfi  "})", Outcome::Changed,
                  "Business: “Matka Kulfi House” is now “Matka Kulfi”",
                  [](const AppState& s) { return expect(s.business.name == "Matka Kulfi", s.business.name); }},
        SetupCase{"BusinessNameBlank", {}, R"({"type": "BUSINESS_RENAME", "name": " \u00a0"})", Outcome::Refused,
                  "Can't rename — the name is blank."},
        SetupCase{"BusinessNameAsItWas", {}, R"({"type": "BUSINESS_RENAME", "name": " Matka Kulfi House "})",
                  Outcome::Unchanged, ""},
        SetupCase{"CityChanged", {}, R"({"type": "BUSINESS_CITY", "city": "Mumbai "})", Outcome::Changed,
                  "Business: city is now “Mumbai”",
                  [](const AppState& s) { return expect(s.business.city == "Mumbai", s.business.city); }},
        SetupCase{"CityCleared", {}, R"({"type": "BUSINESS_CITY", "city": "  "})", Outcome::Changed, "Business: city cleared",
                  [](const AppState& s) { return expect(s.business.city.empty(), s.business.city); }},
        SetupCase{"OwnerRenamed", {}, R"({"type": "OWNER_RENAME", "name": "Meera Joshi"})", Outcome::Changed,
                  "Business: owner “Meera” is now “Meera Joshi”",
                  [](const AppState& s) { return expect(s.business.ownerName == "Meera Joshi", s.business.ownerName); }},
        SetupCase{"OwnerRenamedInCapitals", {}, R"({"type": "OWNER_RENAME", "name": "MEERA"})", Outcome::Changed,
                  "Business: owner “Meera” is now “MEERA”"},
        SetupCase{"OwnerTakesAMembersName", {}, R"({"type": "OWNER_RENAME", "name": " lata"})", Outcome::Refused,
                  "Can't rename — someone is already called “Lata”. Use a different name."},
        SetupCase{"OwnerNameBlank", {}, R"({"type": "OWNER_RENAME", "name": ""})", Outcome::Refused,
                  "Can't rename — the name is blank."},

        // Teams.
        SetupCase{"TeamAdded", {}, R"({"type": "TEAM_ADD", "name": " Packing ", "colour": "sage"})", Outcome::Changed,
                  "Business: added team “Packing”",
                  [](const AppState& s) {
                    // A new team goes to the end of the list. The first id a new Session hands out
                    // is numbered 100, which makes this one t100.
                    const Team& team = s.teams.back();
                    // The team starts without stages, and its channel has to be made by the same
                    // action.
                    return expect(team.id == "t100" && team.name == "Packing" && team.stageIds.empty() &&
                                      team.colour == AvatarColour::Sage && hasChannel(s, "t100"),
                                  "the team or its channel is not as added");
                  }},
        SetupCase{"TeamAddedWithoutColour", {}, R"({"type": "TEAM_ADD", "name": "Packing"})", Outcome::Changed,
                  "Business: added team “Packing”",
                  [](const AppState& s) { return expect(!s.teams.back().colour, "a colour nobody chose"); }},
        SetupCase{"TeamNameBlank", {}, R"({"type": "TEAM_ADD", "name": "   ", "colour": "clay"})", Outcome::Refused,
                  "Can't add — the name is blank."},
        SetupCase{"TeamNameTaken", {}, R"({"type": "TEAM_ADD", "name": "kitchen "})", Outcome::Refused,
                  "Can't add — a team is already called “Kitchen”. Use a different name."},
        SetupCase{"TeamRenamed", {}, R"({"type": "TEAM_RENAME", "id": "kitchen", "name": "Rasoi"})", Outcome::Changed,
                  "Business: team “Kitchen” is now “Rasoi”",
                  [](const AppState& s) { return expect(teamById(s, "kitchen")->name == "Rasoi", "not renamed"); }},
        SetupCase{"TeamRenamedInCapitals", {}, R"({"type": "TEAM_RENAME", "id": "kitchen", "name": "KITCHEN"})",
                  Outcome::Changed, "Business: team “Kitchen” is now “KITCHEN”"},
        SetupCase{"TeamRenameTaken", {}, R"({"type": "TEAM_RENAME", "id": "delivery", "name": "ACCOUNTS"})",
                  Outcome::Refused, "Can't rename — a team is already called “Accounts”. Use a different name."},
        SetupCase{"TeamRenameBlank", {}, R"({"type": "TEAM_RENAME", "id": "delivery", "name": ""})", Outcome::Refused,
                  "Can't rename — the name is blank."},
        SetupCase{"TeamRenameAsItWas", {}, R"({"type": "TEAM_RENAME", "id": "delivery", "name": "Delivery "})",
                  Outcome::Unchanged, ""},
        SetupCase{"UnknownTeamRenamed", {}, R"({"type": "TEAM_RENAME", "id": "nobody", "name": "X"})", Outcome::Unchanged, ""},
        SetupCase{"EmptyTeamRemoved", {R"({"type": "TEAM_ADD", "name": "Packing"})"}, R"({"type": "TEAM_DELETE", "id": "t100"})",
                  Outcome::Changed, "Business: removed team “Packing”",
                  [](const AppState& s) { return expect(!teamById(s, "t100") && !hasChannel(s, "t100"), "still there"); }},
        SetupCase{"TeamRemovedOnceEmptied",
                  {R"({"type": "STAGE_TEAM", "id": "billed", "teamId": "delivery"})",
                   R"({"type": "STAGE_TEAM", "id": "paid", "teamId": "delivery"})",
                   R"({"type": "MEMBER_TEAM", "id": "m-anjali", "teamId": "delivery"})"},
                  R"({"type": "TEAM_DELETE", "id": "accounts"})", Outcome::Changed, "Business: removed team “Accounts”",
                  [](const AppState& s) {
                    // The books still hold what was booked to it.
                    return expect(!teamById(s, "accounts") && !hasChannel(s, "accounts") && s.expenses.size() == 4,
                                  "the team, its channel or the expenses are not as they should be");
                  }},
        SetupCase{"TeamThatDoesStages", {}, R"({"type": "TEAM_DELETE", "id": "kitchen"})", Outcome::Refused, kStagesLeft},
        SetupCase{"TeamWithPeople", {R"({"type": "STAGE_TEAM", "id": "delivered", "teamId": null})"},
                  R"({"type": "TEAM_DELETE", "id": "delivery"})", Outcome::Refused, kPeopleLeft},
        SetupCase{"TeamWithOnlyAnInvitedPerson",
                  {R"({"type": "STAGE_TEAM", "id": "delivered", "teamId": null})",
                   R"({"type": "MEMBER_TEAM", "id": "m-ravi", "teamId": "kitchen"})"},
                  R"({"type": "TEAM_DELETE", "id": "delivery"})", Outcome::Refused, kPeopleLeft},
        SetupCase{"UnknownTeamRemoved", {}, R"({"type": "TEAM_DELETE", "id": "nobody"})", Outcome::Unchanged, ""},

        // People.
        SetupCase{"PersonInvited", {}, R"({"type": "MEMBER_ADD", "name": " Priya ", "role": " Pastry chef ", "teamId": "kitchen"})",
                  Outcome::Changed, "Business: invited “Priya” to Kitchen",
                  [](const AppState& s) {
                    // New members go to the end as well, with ids under their own prefix, m.
                    const Member& m = s.members.back();
                    // An invited person stays pending until MEMBER_JOIN. The role is trimmed like
                    // the name, and a phone the action does not give is left unset.
                    return expect(m.id == "m100" && m.name == "Priya" && m.teamId == "kitchen" && m.pending &&
                                      m.role == "Pastry chef" && !m.phone,
                                  "the person is not as invited");
                  }},
        SetupCase{"PersonInvitedWithABlankRole", {}, R"({"type": "MEMBER_ADD", "name": "Priya", "role": "  ", "teamId": "kitchen"})",
                  Outcome::Changed, "Business: invited “Priya” to Kitchen",
                  [](const AppState& s) { return expect(!s.members.back().role, "a blank role line kept"); }},
        SetupCase{"PersonNameBlank", {}, R"({"type": "MEMBER_ADD", "name": "\t", "teamId": "kitchen"})", Outcome::Refused,
                  "Can't add — the name is blank."},
        SetupCase{"PersonTakesTheOwnersName", {}, R"({"type": "MEMBER_ADD", "name": "meera", "teamId": "kitchen"})",
                  Outcome::Refused, "Can't add — someone is already called “Meera”. Use a different name."},
        SetupCase{"PersonTakesAMembersName", {}, R"({"type": "MEMBER_ADD", "name": " SURESH ", "teamId": "delivery"})",
                  Outcome::Refused, "Can't add — someone is already called “Suresh”. Use a different name."},
        SetupCase{"PersonTakesAnInvitedName", {}, R"({"type": "MEMBER_ADD", "name": "imran", "teamId": "kitchen"})",
                  Outcome::Refused, "Can't add — someone is already called “Imran”. Use a different name."},
        SetupCase{"PersonIntoAnUnknownTeam", {}, R"({"type": "MEMBER_ADD", "name": "Priya", "teamId": "nobody"})",
                  Outcome::Unchanged, ""},
        SetupCase{"InvitedPersonJoins", {}, R"({"type": "MEMBER_JOIN", "id": "m-imran"})", Outcome::Changed,
                  "Business: “Imran” joined Delivery",
                  [](const AppState& s) { return expect(!memberWithId(s, "m-imran")->pending, "still invited"); }},
        SetupCase{"JoinedPersonJoinsAgain", {}, R"({"type": "MEMBER_JOIN", "id": "m-ravi"})", Outcome::Unchanged, ""},
        SetupCase{"PersonMoved", {}, R"({"type": "MEMBER_TEAM", "id": "m-lata", "teamId": "accounts"})", Outcome::Changed,
                  "Business: “Lata” moved to Accounts",
                  [](const AppState& s) { return expect(memberWithId(s, "m-lata")->teamId == "accounts", "not moved"); }},
        SetupCase{"PersonMovedToTheirOwnTeam", {}, R"({"type": "MEMBER_TEAM", "id": "m-lata", "teamId": "kitchen"})",
                  Outcome::Unchanged, ""},
        SetupCase{"PersonMovedToAnUnknownTeam", {}, R"({"type": "MEMBER_TEAM", "id": "m-lata", "teamId": "nobody"})",
                  Outcome::Unchanged, ""},
        SetupCase{"PersonRenamed", {}, R"({"type": "MEMBER_RENAME", "id": "m-lata", "name": "Lata Shinde "})", Outcome::Changed,
                  "Business: “Lata” is now “Lata Shinde”",
                  [](const AppState& s) { return expect(memberWithId(s, "m-lata")->name == "Lata Shinde", "not renamed"); }},
        SetupCase{"PersonRenamedInCapitals", {}, R"({"type": "MEMBER_RENAME", "id": "m-lata", "name": "LATA"})",
                  Outcome::Changed, "Business: “Lata” is now “LATA”"},
        SetupCase{"PersonRenamedToAnothersName", {}, R"({"type": "MEMBER_RENAME", "id": "m-lata", "name": "ravi"})",
                  Outcome::Refused, "Can't rename — someone is already called “Ravi”. Use a different name."},
        SetupCase{"PersonRenamedToTheOwnersName", {}, R"({"type": "MEMBER_RENAME", "id": "m-lata", "name": "Meera"})",
                  Outcome::Refused, "Can't rename — someone is already called “Meera”. Use a different name."},
        SetupCase{"PersonRenamedBlank", {}, R"({"type": "MEMBER_RENAME", "id": "m-lata", "name": " "})", Outcome::Refused,
                  "Can't rename — the name is blank."},
        SetupCase{"UnknownPersonRenamed", {}, R"({"type": "MEMBER_RENAME", "id": "nobody", "name": "X"})", Outcome::Unchanged, ""},
        SetupCase{"PersonRemoved", {}, R"({"type": "MEMBER_DELETE", "id": "m-suresh"})", Outcome::Changed,
                  "Business: removed “Suresh” from Kitchen",
                  [](const AppState& s) { return expect(!memberWithId(s, "m-suresh") && s.members.size() == 4, "still there"); }},
        SetupCase{"UnknownPersonRemoved", {}, R"({"type": "MEMBER_DELETE", "id": "nobody"})", Outcome::Unchanged, ""}),
    [](const ::testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

// The screen is the owner's; a member who sends one of its actions anyway changes nothing.
TEST(BusinessSetupTest, AMemberChangesNothing) {
  // Covers the action types that the table above tries. Ravi may not even rename himself, and
  // removing the kitchen is refused because of who asks, before its stages or people come into it.
  const char* actions[] = {
      R"({"type": "BUSINESS_RENAME", "name": "Mine now"})", R"({"type": "BUSINESS_CITY", "city": "Goa"})",
      R"({"type": "OWNER_RENAME", "name": "Boss"})",        R"({"type": "TEAM_ADD", "name": "Packing"})",
      R"({"type": "TEAM_RENAME", "id": "kitchen", "name": "Mine"})", R"({"type": "TEAM_DELETE", "id": "kitchen"})",
      R"({"type": "MEMBER_ADD", "name": "Friend", "teamId": "delivery"})", R"({"type": "MEMBER_JOIN", "id": "m-imran"})",
      R"({"type": "MEMBER_TEAM", "id": "m-ravi", "teamId": "accounts"})", R"({"type": "MEMBER_RENAME", "id": "m-ravi", "name": "R"})",
      R"({"type": "MEMBER_DELETE", "id": "m-suresh"})",
  };
  for (const char* json : actions) {
    // A new session for each action, so that one refusal's toast does not count towards the next.
    Session run("kulfi");
    run.apply(R"({"type": "SET_VIEWER", "id": "m-ravi"})");
    // Taken after the switch to Ravi, so the change of viewer is not mistaken for an effect of the
    // action.
    const StatePtr before = run.ptr();
    const StatePtr after = run.apply(json);
    ASSERT_EQ(after->toasts.size(), 1u) << json;
    EXPECT_EQ(after->toasts.back().text, "Can't change — only the owner sets up the business.") << json;
    EXPECT_EQ(refusalChangesOnlyToasts(*before, *after), "") << json;
  }
}

TEST(SameDisplayNameTest, LetterCaseAndOuterSpacesOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // Trimming touches only the ends, and case is folded beyond ASCII as well. An accent or a
  // doubled space inside makes another name, and two names that are blank once trimmed are the
  // same.
  const Case cases[] = {
      {"Lata", "lata", true},
      {" Lata\t", "LATA", true},
      {"\u00a0Lata\u3000", "Lata", true},       // Unicode spaces at the ends
      {"\u00c9mile", "\u00e9mile", true},       // É and é
      {"Lata Shinde", "Lata  Shinde", false},   // spaces inside count
      {"Lata", "L\u0430ta", false},             // a Cyrillic а is another letter
      {"Lata", "Latā", false},
      {"", "   ", true},
  };
  // The quotes in the message make spaces at the ends of a name visible.
  for (const Case& c : cases) EXPECT_EQ(sameDisplayName(c.a, c.b), c.same) << "\"" << c.a << "\" and \"" << c.b << "\"";
}

// Lines are told to be one's own by the author's name: after a rename, the owner's past
// lines are still the owner's, so nothing the owner wrote turns into unread news.
TEST(RenameTest, APersonsPastLinesFollowTheirNewName) {
  Session run("kulfi");
  // Together with the broadcast below, this puts the owner's name into a payment, a channel and
  // the broadcasts, so the rename has something to change in each.
  run.apply(R"({"type": "RECORD_PAYMENT", "orderId": "o1", "amountPaise": 10000, "method": "Cash"})");
  run.apply(R"({"type": "BROADCAST", "text": "Holiday on Monday", "teamIds": ["kitchen"]})");
  const StatePtr before = run.ptr();
  const int unreadBefore = orderUnreadTotal(*before);
  const int channelsBefore = channelUnreadTotal(*before);
  // The rename adds a log line of its own, so only the lines up to this count are compared at the
  // end.
  const std::size_t logBefore = before->log.size();

  run.apply(R"({"type": "OWNER_RENAME", "name": "Meera Joshi"})");
  const AppState& s = run.state();
  EXPECT_EQ(orderUnreadTotal(s), unreadBefore);
  EXPECT_EQ(channelUnreadTotal(s), channelsBefore);
  // Old and new orders are paired by position, so this also requires that a rename leaves their
  // sequence alone.
  for (std::size_t i = 0; i < before->orders.size(); ++i) {
    const Order& was = before->orders[i];
    const Order& now = s.orders[i];
    // An ASSERT, because the loop below reads both threads with the same index.
    ASSERT_EQ(now.messages.size(), was.messages.size());
    for (std::size_t m = 0; m < was.messages.size(); ++m) {
      const std::string expected = was.messages[m].author == "Meera" ? "Meera Joshi" : was.messages[m].author;
      EXPECT_EQ(now.messages[m].author, expected) << was.id << " line " << m;
      EXPECT_EQ(now.messages[m].text, was.messages[m].text);
    }
    for (std::size_t p = 0; p < was.payments.size(); ++p) {
      EXPECT_EQ(now.payments[p].by, was.payments[p].by == "Meera" ? "Meera Joshi" : was.payments[p].by);
    }
    // An order the owner never wrote in is the very same record.
    const bool touched = std::any_of(was.messages.begin(), was.messages.end(), [](const ThreadMessage& l) { return l.author == "Meera"; }) ||
                         std::any_of(was.payments.begin(), was.payments.end(), [](const Payment& p) { return p.by == "Meera"; });
    // Orders that hold the old name have to be rewritten, so only the others can be expected to be
    // shared between the two states.
    if (!touched) {
      EXPECT_EQ(s.orders.item(i), before->orders.item(i)) << was.id;
    }
  }
  // The broadcast went to the kitchen alone, whose channel is the first, and its line is the
  // latest there.
  EXPECT_EQ(s.channels[0].messages.back().author, "Meera Joshi");
  EXPECT_EQ(s.broadcasts.back().author, "Meera Joshi");
  // The log is history: who acted stays as they were called then.
  for (std::size_t i = 0; i < logBefore; ++i) EXPECT_EQ(s.log.item(i), before->log.item(i));
}

TEST(RenameTest, AMembersPastLinesFollowTheirNewName) {
  Session run("kulfi");
  run.apply(R"({"type": "MEMBER_RENAME", "id": "m-lata", "name": "Lata Shinde"})");
  // In the dataset Lata wrote the last line of o1 and Suresh the third, so one has to change and
  // the other must not.
  const Order& o1 = run.order("o1");
  EXPECT_EQ(o1.messages.back().author, "Lata Shinde");
  EXPECT_EQ(o1.messages[2].author, "Suresh");
  // Unread lines are counted for whoever is viewing, so the session must look as Lata before her
  // line can count as her own.
  run.apply(R"({"type": "SET_VIEWER", "id": "m-lata"})");
  // Her own last line still marks the thread read up to it.
  EXPECT_EQ(unreadCount(run.state(), orderThreadKey("o1"), o1.messages), 0);
}

// People are named in what they wrote: a person removed keeps their name there.
TEST(RemoveMemberTest, TheirPastKeepsTheirName) {
  Session run("kulfi");
  // The removal writes a log line too, and the count below must leave that one out.
  const std::size_t logBefore = run.state().log.size();
  run.apply(R"({"type": "MEMBER_DELETE", "id": "m-suresh"})");
  const AppState& s = run.state();
  // Lines hold their author as a name, so they still read right with the member gone. The request
  // holds the member's id instead, and keeps it although no member has it any more.
  EXPECT_EQ(run.order("o1").messages[2].author, "Suresh");
  EXPECT_EQ(s.channels[0].messages[0].author, "Suresh");
  EXPECT_EQ(run.request("r3").byMemberId, "m-suresh") << "their request stays";
  std::size_t bySuresh = 0;
  for (std::size_t i = 0; i < logBefore; ++i) bySuresh += s.log[i].actor == "Suresh" ? 1 : 0;
  // At least one is required: with none, either the old lines lost his name or the dataset had
  // nothing to test.
  EXPECT_GT(bySuresh, 0u);
  // The name is free again for someone new.
  run.apply(R"({"type": "MEMBER_ADD", "name": "Suresh", "teamId": "kitchen"})");
  // While Suresh was a member the same name was refused, as PersonTakesAMembersName shows.
  EXPECT_EQ(run.state().members.back().name, "Suresh");
}

// A stage is done by the first team that lists it; a later team that lists it too does
// nothing there, and can go.
TEST(TeamDeleteTest, ATeamListingOnlyStagesOthersDoCanGo) {
  Json dataset = sampleJson("kulfi");
  // Goes to the end of the list, after the kitchen, which also lists making; “gone” names no
  // stage. So this team does no stage and has no people, and neither refusal applies.
  dataset["teams"].push_back(Json::parse(R"({"id": "spare", "name": "Spare", "stageIds": ["making", "gone"]})"));
  dataset["channels"].push_back(Json::parse(R"({"teamId": "spare", "messages": []})"));
  Session run(dataset);
  run.apply(R"({"type": "TEAM_DELETE", "id": "spare"})");
  EXPECT_EQ(teamById(run.state(), "spare"), nullptr);
  // The kitchen is the first to list making, so removing the later team must not alter who does
  // it.
  EXPECT_EQ(teamForStage(run.state(), "making")->id, "kitchen");
}

// A channel that a dataset left without a team keeps its messages to itself: a new team
// never takes its id.
TEST(TeamAddTest, ANewTeamNeverTakesOverAStrayChannel) {
  Json dataset = sampleJson("kulfi");
  // t100 is the id a new team would otherwise get, as in TeamAdded above. Here a channel has it
  // already, while no team does.
  dataset["channels"].push_back(Json::parse(R"({"teamId": "t100", "messages": [
      {"kind": "text", "author": "Meera", "at": "-1d", "text": "old news"}]})"));
  Session run(dataset);
  run.apply(R"({"type": "TEAM_ADD", "name": "Packing"})");
  // The number the stray channel uses is passed over, so the team gets the next one.
  EXPECT_EQ(run.state().teams.back().id, "t101");
  // Counts instead of asking hasChannel(), which would not notice a second channel for the same
  // team.
  std::size_t channels = 0;
  for (const Channel& channel : run.state().channels) channels += channel.teamId == "t101" ? 1 : 0;
  EXPECT_EQ(channels, 1u);
}

}  // namespace
}  // namespace ondaro::reducing
