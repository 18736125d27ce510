/*
 * Checks how BusinessAuthority decides pushed actions, takes the last one back and replays a log.
 * Each test builds its own authority from the "kulfi" sample and a starting seq, then feeds it
 * pushes made of a cid and action JSON. decide() answers with either Applied, the entry to be
 * logged, or Refused, and the tests read that answer together with state(), seq() and snapshot().
 * Snapshots are the measure of sameness: equal text before and after a refusal, after an undo, and
 * between an authority and its replayed twin.
 */
#include <gtest/gtest.h>

#include "sync/authority.h"
#include "sync/device_sync.h"
#include "sync_fixture.h"

namespace ondaro::sync {
namespace {

using testing::keptSample;
using testing::kLoadedAt;
using testing::push;

// A day before kLoadedAt: passed as the current time, it gives the check on the entry's time
// against the log something to catch.
const Timestamp kEarly(kLoadedAt - kMsPerDay);
const Timestamp kLater(kLoadedAt + kMsPerHour);


// The push carries no order id, so the one in the entry was filled in by the authority. The time
// check reads the log entry second from the end, which assumes that the accepted action added
// exactly one.
TEST(BusinessAuthorityTest, AnAcceptedActionIsAppliedAsItsPersonAndStoredWithTheOrdersId) {
  BusinessAuthority authority(keptSample("kulfi"), 0);
  const std::size_t orders = authority.state().orders.size();
  const auto decided = authority.decide(
      "owner", 1, push(1, R"({"type":"CREATE_ORDER","clientName":"Joshi","title":"Kulfi","valuePaise":5,"due":1})"),
      kEarly);
  ASSERT_TRUE(std::holds_alternative<Applied>(decided));
  const Applied& entry = std::get<Applied>(decided);
  EXPECT_EQ(entry.seq, 1);
  EXPECT_EQ(entry.by, "owner");
  EXPECT_EQ(entry.device, 1);
  EXPECT_EQ(entry.cid, 1);
  // The server's clock is never earlier than what the log already holds.
  EXPECT_GE(entry.at, authority.state().log[authority.state().log.size() - 2].at);
  EXPECT_EQ(authority.state().orders.size(), orders + 1);
  // New orders go to the front of the list, so front() is the one just made.
  EXPECT_EQ(entry.action.at("id"), authority.state().orders.front().id);
  EXPECT_EQ(authority.seq(), 1);
  // Toasts and the viewer belong to devices.
  EXPECT_TRUE(authority.state().toasts.empty());
  EXPECT_EQ(authority.state().viewer, "owner");

  // Device 2 also starts at cid 1: cids count per device. The log names the person by name,
  // "Suresh" for m-suresh, while the viewer must stay as it was although somebody else acted.
  const auto moved = authority.decide("m-suresh", 2, push(1, R"({"type":"MOVE_STAGE","orderId":"o1","toStageId":"ready"})"), kLater);
  ASSERT_TRUE(std::holds_alternative<Applied>(moved));
  EXPECT_EQ(authority.state().log.back().actor, "Suresh");
  EXPECT_EQ(authority.state().viewer, "owner");
}

// A push that is refused, and the toast it is refused with (empty: none).
struct RefusalCase {
  const char* person;
  const char* action;
  const char* text;
};

class AuthorityRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(AuthorityRefusalTest, ChangesNothing) {
  // Starting seq 7, device 3 and cid 4 all differ, so an answer that mixed them up would fail the
  // checks below.
  BusinessAuthority authority(keptSample("kulfi"), 7);
  // The address is kept as well as the snapshot: a refusal that swapped in an equal copy of the
  // state would pass the snapshot check but not this one.
  const AppState* before = &authority.state();
  const std::string bytes = authority.snapshot();
  const auto decided = authority.decide(GetParam().person, 3, push(4, GetParam().action, 7), kLater);
  ASSERT_TRUE(std::holds_alternative<Refused>(decided)) << GetParam().action;
  const Refused& refused = std::get<Refused>(decided);
  EXPECT_EQ(refused.cid, 4);
  // An absent text and an empty one both match "" here, so a case cannot tell them apart.
  EXPECT_EQ(refused.text.value_or(""), GetParam().text);
  EXPECT_EQ(&authority.state(), before);
  EXPECT_EQ(authority.seq(), 7);
  // Comparing inside EXPECT_TRUE keeps gtest from printing two whole snapshots when they differ.
  EXPECT_TRUE(authority.snapshot() == bytes);
}

// Five cases expect a message, matched to the letter including dashes and curly quotes. The four
// with "" are refused without one: an order id that is not there, the viewer and seen marks, and
// an unknown action type.
INSTANTIATE_TEST_SUITE_P(
    Kulfi, AuthorityRefusalTest,
    ::testing::Values(
        RefusalCase{"m-anjali", R"({"type":"RECORD_PAYMENT","orderId":"o4","amountPaise":100,"method":"UPI"})",
                    "Only the owner can record payments."},
        RefusalCase{"owner", R"({"type":"STAGE_DELETE","id":"making"})", "Can't delete — orders are in this stage. Move them first."},
        RefusalCase{"owner", R"({"type":"MEMBER_ADD","name":"Suresh","teamId":"kitchen"})",
                    "Can't add — someone is already called “Suresh”. Use a different name."},
        RefusalCase{"owner", R"({"type":"MOVE_STAGE","orderId":"gone","toStageId":"ready"})", ""},
        RefusalCase{"owner", R"({"type":"SET_VIEWER","id":"m-ravi"})", ""},
        RefusalCase{"owner", R"({"type":"SET_SEEN","key":"o:o1"})", ""},
        RefusalCase{"owner", R"({"type":"RESET","json":{}})", "Can't start over — this business is shared with its people."},
        RefusalCase{"owner", R"({"type":"NOT_AN_ACTION"})", ""},
        RefusalCase{"m-gone", R"({"type":"SEND_CHANNEL","teamId":"kitchen","text":"hi"})",
                    "You are no longer one of this business's people."}));

TEST(BusinessAuthorityTest, UndoGoesBackToBeforeTheLastAcceptedAction) {
  BusinessAuthority authority(keptSample("kulfi"), 0);
  ASSERT_TRUE(std::holds_alternative<Applied>(
      authority.decide("owner", 1, push(1, R"({"type":"SEND_CHANNEL","teamId":"kitchen","text":"one"})"), kLater)));
  const std::string afterFirst = authority.snapshot();
  ASSERT_TRUE(std::holds_alternative<Applied>(authority.decide(
      "owner", 1, push(2, R"({"type":"CREATE_ORDER","clientName":"New client","title":"T","valuePaise":5,"due":1})"),
      kLater)));
  // Takes back the second action only: seq goes from 2 to 1 and the channel message stays.
  authority.undo();
  EXPECT_EQ(authority.seq(), 1);
  EXPECT_TRUE(authority.snapshot() == afterFirst);
  // The counter went back too: the same action makes the same ids again.
  const auto again = authority.decide(
      "owner", 1, push(2, R"({"type":"CREATE_ORDER","clientName":"New client","title":"T","valuePaise":5,"due":1})"), kLater);
  // Cid 2 from device 1 is accepted a second time, and takes seq 2 again, the number the undone
  // entry had.
  ASSERT_TRUE(std::holds_alternative<Applied>(again));
  EXPECT_EQ(std::get<Applied>(again).seq, 2);
}

TEST(BusinessAuthorityTest, ReplayingItsLogGivesTheSameBusiness) {
  BusinessAuthority first(keptSample("kulfi"), 0);
  std::vector<Applied> log;
  const char* actions[] = {
      R"({"type":"CREATE_ORDER","clientName":"Joshi","title":"Kulfi","valuePaise":5,"due":1})",
      R"({"type":"MOVE_STAGE","orderId":"o2","toStageId":"making"})",
      R"({"type":"ADD_REQUEST","text":"Dry ice","amountPaise":500})",
      R"({"type":"TEAM_ADD","name":"Packing"})",
  };
  // Matched to actions by index, so both arrays must keep the same length. Each person must be
  // allowed their action, or the test stops at the first refusal.
  const char* people[] = {"owner", "m-suresh", "m-lata", "owner"};
  for (std::size_t i = 0; i < std::size(actions); ++i) {
    auto decided = first.decide(people[i], 1 + i, push(1, actions[i]), Timestamp(kLoadedAt + i));
    ASSERT_TRUE(std::holds_alternative<Applied>(decided)) << actions[i];
    log.push_back(std::get<Applied>(decided));
  }

  BusinessAuthority second(keptSample("kulfi"), 0);
  // replay() returns nothing when the entry was taken and a message when it was not. The second
  // authority has to start from the same sample and seq as the first.
  for (const Applied& entry : log) EXPECT_EQ(second.replay(entry), std::nullopt);
  EXPECT_EQ(second.seq(), 4);
  EXPECT_TRUE(second.snapshot() == first.snapshot()) << "a replayed log gave another business";
  // log[1] has seq 2, while an authority at 4 can only take 5 next.
  EXPECT_EQ(second.replay(log[1]), "Entry 2 does not follow on from 4");
}

// The first to ask keeps "o100" and the second order gets another id. Its entry carries the id
// really used, not the one asked for, and that is how the test finds it in the state.
TEST(BusinessAuthorityTest, TwoDevicesGivingOneOrderIdGetTwoOrders) {
  BusinessAuthority authority(keptSample("kulfi"), 0);
  const char* create = R"({"type":"CREATE_ORDER","id":"o100","clientName":"Joshi","title":"Kulfi","valuePaise":5,"due":1})";
  const auto first = authority.decide("owner", 1, push(1, create), kLater);
  const auto second = authority.decide("owner", 2, push(1, create), kLater);
  ASSERT_TRUE(std::holds_alternative<Applied>(first));
  ASSERT_TRUE(std::holds_alternative<Applied>(second));
  EXPECT_EQ(std::get<Applied>(first).action.at("id"), "o100");
  const std::string otherId = std::get<Applied>(second).action.at("id");
  EXPECT_NE(otherId, "o100");
  EXPECT_TRUE(indexById(authority.state().orders, "o100").has_value());
  EXPECT_TRUE(indexById(authority.state().orders, otherId).has_value());
}

TEST(BusinessAuthorityTest, KnowsWhoItsPeopleAre) {
  BusinessAuthority authority(keptSample("kulfi"), 0);
  EXPECT_TRUE(authority.isPerson("owner"));
  EXPECT_TRUE(authority.isPerson("m-suresh"));
  EXPECT_TRUE(authority.isPerson("m-imran"));  // invited, not joined yet
  EXPECT_FALSE(authority.isPerson("m-nobody"));
  // Deleting the member takes effect at once: the same id that counted as a person above no longer
  // does.
  ASSERT_TRUE(std::holds_alternative<Applied>(
      authority.decide("owner", 1, push(1, R"({"type":"MEMBER_DELETE","id":"m-suresh"})"), kLater)));
  EXPECT_FALSE(authority.isPerson("m-suresh"));
}

}  // namespace
}  // namespace ondaro::sync
