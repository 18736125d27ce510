/*
 * Checks how a dataset becomes the starting state: relative times are resolved against a fixed
 * clock, stage and money lines are gathered into one log, and bad input is turned into a message.
 * The success cases for the state share one small valid dataset. The failure cases alter that
 * dataset or supply text of their own and go through the text loader, so parsing is covered too.
 * Their expected messages give the reason for the refusal, so a case refused on other grounds
 * fails.
 */
#include <gtest/gtest.h>

#include "load/initial_state.h"
#include "load/normalise_times.h"

namespace ondaro {
namespace {

using Json = nlohmann::ordered_json;

// Relative times count from this instant: "+2d" must come out as 1,765,000,000,000 + 2 ×
// 86,400,000 = 1,765,172,800,000.
constexpr std::int64_t kNow = 1'765'000'000'000;

// The smallest dataset the loader accepts, with two orders whose stage lines share a time.
Json tinyDataset() {
  // The messages of o1 run -3d, -1d, -2d, so a log that merely followed dataset order would fail
  // the ordering test below.
  return Json::parse(R"({
    "business": {"name": "Matka Kulfi House", "ownerName": "Asha", "city": "Pune"},
    "stages": [{"id": "new", "name": "New", "lock": "new"}, {"id": "done", "name": "Done", "lock": "delivered"},
               {"id": "billed", "name": "Billed", "lock": "billed"}, {"id": "paid", "name": "Paid", "lock": "paid"}],
    "teams": [{"id": "kitchen", "name": "Kitchen", "stageIds": ["done"]}],
    "members": [{"id": "m-ravi", "name": "Ravi", "teamId": "kitchen"}],
    "clients": [{"id": "c-hotel", "name": "Hotel", "phone": "", "terms": "Net-30"}],
    "orders": [
      {"id": "o1", "clientId": "c-hotel", "title": "First", "valuePaise": 1000, "stageId": "done",
       "due": "+2d", "createdAt": "-3d", "payments": [],
       "messages": [{"kind": "text", "author": "Asha", "at": "-3d", "text": "hello"},
                    {"kind": "stage", "author": "Ravi", "at": "-1d", "text": "Moved to Done"},
                    {"kind": "money", "author": "Asha", "at": "-2d", "text": "Advance recorded — ₹5 UPI"}]},
      {"id": "o2", "clientId": "c-hotel", "title": "Second", "valuePaise": 2000, "stageId": "new",
       "due": "+1d", "createdAt": "-2d", "cancelled": true, "payments": [],
       "messages": [{"kind": "stage", "author": "Asha", "at": "-1d", "text": "Order cancelled — closed"}]}
    ],
    "requests": [], "expenses": [], "channels": [{"teamId": "kitchen", "messages": []}], "broadcasts": []
  })");
}

TEST(BuildInitialStateTest, StartsAsOwnerWithNothingSeenOrQueued) {
  const AppState state = buildInitialState(tinyDataset(), Timestamp(kNow));
  EXPECT_EQ(state.viewer, "owner");
  EXPECT_TRUE(state.toasts.empty());
  EXPECT_TRUE(state.seen.empty());
  EXPECT_EQ(state.now, Timestamp(kNow));
  EXPECT_EQ(state.orders[0].due, Timestamp(kNow + 2 * kMsPerDay));
  EXPECT_EQ(state.orders[0].messages[1].at, Timestamp(kNow - kMsPerDay));
}

TEST(BuildInitialStateTest, KeepsTheDatasetAsRead) {
  const AppState state = buildInitialState(tinyDataset(), Timestamp(kNow));
  // The kept copy still holds the relative "-3d", so resolving the times must not write into it.
  EXPECT_EQ(state.raw->json()["orders"][0]["createdAt"], "-3d");
  EXPECT_EQ(state.raw->json(), tinyDataset());
}

TEST(SeedLogTest, HoldsEveryStageAndMoneyLineOldestFirstTiesInDatasetOrder) {
  const AppState state = buildInitialState(tinyDataset(), Timestamp(kNow));
  // Of the four messages the plain text "hello" is left out, which leaves two stage lines and one
  // money line. The size is asserted first because the entries are indexed below.
  ASSERT_EQ(state.log.size(), 3u) << "one entry per stage or money line, cancelled orders included";
  // The money line at -2d comes first, then the two stage lines at -1d, where o1 precedes o2
  // because it stands first in the dataset.
  EXPECT_EQ(state.log[0].text, "Advance recorded — ₹5 UPI");
  EXPECT_EQ(state.log[0].kind, LogKind::Money);
  EXPECT_EQ(state.log[0].actor, "Asha");
  EXPECT_EQ(state.log[1].text, "Moved to Done");
  EXPECT_EQ(state.log[1].orderId, "o1");
  EXPECT_EQ(state.log[2].text, "Order cancelled — closed");
  EXPECT_EQ(state.log[2].orderId, "o2");
}

TEST(NormaliseTimesTest, ResolvesOnlyTimeMembersAndKeepsMemberOrder) {
  // "z" and "note" hold the same texts as "at" and "eta" but must stay strings, while "soon" in a
  // time member cannot be resolved and must become null.
  const Json in = Json::parse(R"({"z": "-1d", "at": "-1d", "nested": [{"eta": "+1h", "note": "+1h"}], "due": "soon"})");
  const Json out = normaliseTimes(in, Timestamp(kNow));
  // Comparing the dumped texts makes a change in member order fail too.
  EXPECT_EQ(out.dump(), Json::parse(R"({"z": "-1d", "at": )" + std::to_string(kNow - kMsPerDay) +
                                    R"(, "nested": [{"eta": )" + std::to_string(kNow + kMsPerHour) +
                                    R"(, "note": "+1h"}], "due": null})")
                            .dump());
}

// The expected message is matched as a part of the real one, so the parser's wording around "parse
// error" may vary.
struct BrokenCase {
  const char* name;
  std::string text;
  const char* expectedMessage;
};

std::string withOrderMember(const char* member, const char* value) {
  Json dataset = tinyDataset();
  // A null pointer removes the member; to set it to JSON null, a caller would pass the text
  // "null".
  if (value == nullptr) {
    dataset["orders"][0].erase(member);
  } else {
    dataset["orders"][0][member] = Json::parse(value);
  }
  return dataset.dump();
}

std::string withTopMember(const char* member, const char* value) {
  Json dataset = tinyDataset();
  if (value == nullptr) {
    dataset.erase(member);
  } else {
    dataset[member] = Json::parse(value);
  }
  return dataset.dump();
}

// A member nested that deep before the others: parsing the members after it copies it,
// once a level. Spliced into the text, since writing it out would recurse as deep.
std::string nestedFirstMember(std::size_t levels) {
  // Dropping the dataset's opening brace lets its members follow "deep" in the same object. That
  // object is a level itself, so 100 brackets make 101 levels, one over the limit.
  return R"({"deep": )" + std::string(levels, '[') + std::string(levels, ']') + "," + tinyDataset().dump().substr(1);
}

class BrokenDatasetTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDatasetTest, GivesAClearMessage) {
  const auto& c = GetParam();
  auto result = loadDatasetText(c.text, Timestamp(kNow));
  // The loader returns either a result or a message in one variant. The test must stop here on a
  // result, since std::get below would throw.
  ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.name << " was accepted";
  EXPECT_NE(std::get<std::string>(result).find(c.expectedMessage), std::string::npos)
      << c.name << ": " << std::get<std::string>(result);
}

// In the last case the replaced stages leave just "new", so the count of stages locked "delivered"
// is 0.
INSTANTIATE_TEST_SUITE_P(
    Datasets, BrokenDatasetTest,
    testing::Values(
        BrokenCase{"not JSON", "<!doctype html><html>", "parse error"},
        BrokenCase{"empty text", "", "parse error"},
        BrokenCase{"not an object", "[1, 2]", "the dataset must be a JSON object"},
        BrokenCase{"member missing", withTopMember("expenses", nullptr), "the dataset has no \"expenses\" member"},
        BrokenCase{"list of wrong type", withTopMember("orders", "{}"), "\"orders\" must be a list"},
        BrokenCase{"business of wrong type", withTopMember("business", "[]"), "\"business\" must be an object"},
        BrokenCase{"order without messages", withOrderMember("messages", nullptr), "orders[0].messages is missing"},
        BrokenCase{"fractional paise", withOrderMember("valuePaise", "10.5"),
                   "orders[0].valuePaise must be a whole number of paise"},
        // Read as it stands, the largest 64-bit number would wrap round to -1 paise.
        BrokenCase{"paise beyond 64 bits", withOrderMember("valuePaise", "18446744073709551615"),
                   "orders[0].valuePaise must be a whole number of paise"},
        BrokenCase{"paise one past the largest", withOrderMember("valuePaise", "9223372036854775808"),
                   "orders[0].valuePaise must be a whole number of paise"},
        BrokenCase{"unknown message kind", withOrderMember("messages", R"([{"kind":"video","author":"Asha","at":"-1d","text":"x"}])"),
                   "orders[0].messages[0].kind has the unknown value \"video\""},
        // Copying or walking it would recurse once a level, past the end of the stack.
        BrokenCase{"nested ten million deep", nestedFirstMember(10'000'000), "the dataset nests more than 100 levels deep"},
        BrokenCase{"nested one level too deep", nestedFirstMember(100), "the dataset nests more than 100 levels deep"},
        BrokenCase{"missing lock", withTopMember("stages", R"([{"id":"new","name":"New","lock":"new"}])"),
                   "exactly one stage locked \"delivered\" (found 0)"}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores here, so "not JSON" becomes
      // "not_JSON"; names must still differ after that. The cast is needed because isalnum is
      // undefined for negative char values.
      std::string name = info.param.name;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace ondaro
