#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keep/snapshot.h"
#include "reduce_fixture.h"
#include "state_difference.h"

namespace ondaro {
namespace {

using reducing::Json;
using reducing::kLoadedAt;

// A state whose every optional member is set and every flag raised, with times the
// dataset could not read, times before 1970, texts the JSON writer must escape and
// money at the ends of its range.
AppState everyFieldSet() {
  AppState s;
  s.business = Business{"Kulfi \"Ghar\" \\ घर", "Asha", "Pune\n"};
  s.stages = {Stage{"new", "New", StageLock::New}, Stage{"s100", "Packed 😀", std::nullopt},
              Stage{"d", "Done", StageLock::Delivered}, Stage{"b", "Billed", StageLock::Billed},
              Stage{"p", "Paid", StageLock::Paid}};
  s.teams = {Team{"kitchen", "Kitchen", {"s100", "d"}}, Team{"idle", "Idle", {}}};
  s.members = {Member{"m-ravi", "Ravi", "kitchen", true, "+91 1"}, Member{"m-sita", "Sita", "kitchen", false, std::nullopt}};
  s.clients = {Client{"c100", "Hotel", "", "—"}};
  Order order;
  order.id = "o1";
  order.clientId = "c100";
  order.title = "Tab\there";
  order.valuePaise = INT64_MAX;
  order.stageId = "gone";
  order.due = Timestamp::invalid();
  order.createdAt = Timestamp(-86'400'000);
  order.track = Track{"Ravi", Timestamp::invalid(), "via \u0001", 33.3333333333333357};
  order.cancelled = true;
  order.cancelReason = "";
  order.billing = Billing{Timestamp(INT64_MIN), INT64_MIN, "B/1"};
  order.payments = {Payment{-500, PaymentMethod::UPI, Timestamp(kLoadedAt), "Asha", "Reversed"},
                    Payment{500, PaymentMethod::Cash, Timestamp(kLoadedAt), "Asha", std::nullopt}};
  order.messages = Thread{{MessageKind::Photo, "Ravi", Timestamp(kLoadedAt), "caption", true},
                          {MessageKind::Money, "Asha", Timestamp::invalid(), "", false}};
  Order plain = order;
  plain.id = "o2";
  plain.track.reset();
  plain.cancelled = false;
  plain.cancelReason.reset();
  plain.billing.reset();
  plain.payments = {};
  s.orders = List<Order>{order, plain};
  s.requests = {Request{"r100", "m-ravi", RequestKind::Expense, "Ice", "dry", true, 0, "o1", RequestStatus::Approved,
                        Timestamp(kLoadedAt), "none"},
                Request{"r101", "m-sita", RequestKind::Other, "Leave", std::nullopt, false, std::nullopt, std::nullopt,
                        RequestStatus::Declined, Timestamp::invalid(), std::nullopt}};
  s.expenses = {Expense{"e1", "Ice", -1, Timestamp(0), "kitchen"}, Expense{"e2", "Rent", 1, Timestamp(1), std::nullopt}};
  s.channels = {Channel{"kitchen", Thread{{MessageKind::Text, "Asha", Timestamp(kLoadedAt), "all", true}}},
                Channel{"idle", Thread{}}};
  s.broadcasts = {Broadcast{"Asha", Timestamp(kLoadedAt), "all", std::vector<Id>{"kitchen", "idle"}},
                  Broadcast{"Asha", Timestamp::invalid(), "old", std::nullopt}};
  s.viewer = "m-sita";
  s.toasts = {Toast{"Kitchen pinged — Tab", "kitchen"}, Toast{"Saved", std::nullopt}};
  s.seen = SeenMarks().with("o:o1", Timestamp(kLoadedAt)).with("c:kitchen", Timestamp::invalid());
  s.raw = std::make_shared<const DatasetAsLoaded>(Json::parse(R"({"z": 1, "a": [{"at": "-3d"}], "m": null})"));
  s.now = Timestamp(kLoadedAt);
  s.log = {LogEntry{Timestamp(kLoadedAt), "Asha", LogKind::Workflow, "Workflow: added", std::nullopt},
           LogEntry{Timestamp::invalid(), "Ravi", LogKind::Money, "Paid", "o1"}};
  return s;
}

KeptBusiness reloaded(const AppState& state, const IdCounter& ids) {
  auto loaded = loadSnapshot(saveSnapshot(state, ids));
  if (auto* error = std::get_if<std::string>(&loaded)) throw std::runtime_error(*error);
  return std::get<KeptBusiness>(std::move(loaded));
}

TEST(SnapshotTest, GivesBackEveryFieldAndTheCounter) {
  struct Case {
    const char* name;
    AppState state;
    int counter;
  };
  const std::vector<Case> cases{
      {"every field set", everyFieldSet(), 4711},
      {"nothing at all", AppState{}, 100},
      {"kulfi as loaded", *reducing::loadState(reducing::sampleJson("kulfi")), 100},
      {"tiffin as loaded", *reducing::loadState(reducing::sampleJson("tiffin")), 2'147'483'647},
  };
  for (const Case& c : cases) {
    const KeptBusiness kept = reloaded(c.state, IdCounter(c.counter));
    EXPECT_EQ(StateDifference::between(c.state, kept.state), "") << c.name;
    EXPECT_EQ(kept.ids.peek(), c.counter) << c.name;
  }
}

TEST(SnapshotTest, AStateReadBackWritesTheSameText) {
  const std::string text = saveSnapshot(everyFieldSet(), IdCounter(120));
  const KeptBusiness kept = reloaded(everyFieldSet(), IdCounter(120));
  EXPECT_EQ(saveSnapshot(kept.state, kept.ids), text);
}

// The deepest dataset that loads can be kept.
TEST(SnapshotTest, KeepsTheDatasetAsLoadedAtTheDeepestItMayNest) {
  AppState s = everyFieldSet();
  const std::string levels = std::string(99, '[') + std::string(99, ']');
  s.raw = std::make_shared<const DatasetAsLoaded>(Json::parse(R"({"deep": )" + levels + R"(, "after": 1})"));
  EXPECT_EQ(StateDifference::between(s, reloaded(s, IdCounter()).state), "");
}

TEST(SnapshotTest, NamesItsKindAndVersion) {
  const Json snapshot = Json::parse(saveSnapshot(AppState{}, IdCounter(123)));
  EXPECT_EQ(snapshot["kind"], "ondaro.snapshot");
  EXPECT_EQ(snapshot["version"], kSnapshotVersion);
  EXPECT_EQ(snapshot["idCounter"], 123);
}

// The page parses every text it hands the core, so only a native caller can put bytes
// that are not UTF-8 into a state; they must not stop the business from being kept.
TEST(SnapshotTest, ABrokenUtf8ByteIsKeptAsTheReplacementCharacter) {
  AppState s = everyFieldSet();
  s.viewer = std::string("m-\xff") + "x";
  s.raw = std::make_shared<const DatasetAsLoaded>(Json{{"name", std::string("\xc3")}});
  const KeptBusiness kept = reloaded(s, IdCounter());
  EXPECT_EQ(kept.state.viewer, "m-\uFFFDx");
  EXPECT_EQ(kept.state.raw->json()["name"], "\uFFFD");
}

// A member of the state replaced by arrays nested that deep. The business comes first:
// parsing the members after it copies it, once a level. Spliced into the text, since
// writing it out would recurse as deep.
std::string nestedDeepAt(const std::string& member, std::size_t levels) {
  std::string text = saveSnapshot(everyFieldSet(), IdCounter(150));
  const std::string was = "\"" + member + "\":" + Json::parse(text)["state"][member].dump();
  return text.replace(text.find(was), was.size(),
                      "\"" + member + "\":" + std::string(levels, '[') + std::string(levels, ']'));
}

std::string withMember(const std::string& path, const std::string& valueText) {
  Json snapshot = Json::parse(saveSnapshot(everyFieldSet(), IdCounter(150)));
  const Json::json_pointer pointer(path);
  if (valueText.empty()) {
    snapshot[pointer.parent_pointer()].erase(pointer.back());
  } else {
    snapshot[pointer] = Json::parse(valueText);
  }
  return snapshot.dump();
}

TEST(SnapshotTest, ABrokenSnapshotGivesAMessageThatSaysWhy) {
  const std::string good = saveSnapshot(everyFieldSet(), IdCounter(150));
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const std::vector<Case> cases{
      {"empty", "", "unexpected end of input"},
      {"not JSON", "kulfi", "syntax error"},
      {"truncated", good.substr(0, good.size() - 2), "unexpected end of input"},
      {"a list", "[]", "not a JSON object"},
      {"a dataset", reducing::sampleJson("kulfi").dump(), "not a kept business"},
      {"another kind", withMember("/kind", R"("ondaro.journal")"), "not a kept business"},
      {"newer version", withMember("/version", "2"), "format version 2, newer than this version of Ondaro reads (1)"},
      {"far newer version", withMember("/version", "18446744073709551615"), "newer than this version"},
      {"version zero", withMember("/version", "0"), "format version 0 does not exist"},
      {"version as text", withMember("/version", R"("1")"), "version must be a whole number"},
      {"no version", withMember("/version", ""), "snapshot.version is missing"},
      {"counter below its start", withMember("/idCounter", "99"), "idCounter must be a whole number from 100"},
      {"counter beyond an int", withMember("/idCounter", "2147483648"), "idCounter must be a whole number from 100"},
      {"counter a fraction", withMember("/idCounter", "100.5"), "idCounter must be a whole number"},
      {"no state", withMember("/state", ""), "snapshot.state is missing"},
      {"state a list", withMember("/state", "[]"), "snapshot.state must be an object"},
      {"no orders", withMember("/state/orders", ""), "snapshot.state.orders is missing"},
      {"order without id", withMember("/state/orders/0/id", ""), "snapshot.state.orders[0].id is missing"},
      {"value as text", withMember("/state/orders/1/valuePaise", R"("12")"),
       "snapshot.state.orders[1].valuePaise must be a whole number of paise"},
      {"time as text", withMember("/state/orders/0/messages/0/at", R"("yesterday")"),
       "snapshot.state.orders[0].messages[0].at must be a time in milliseconds, or null"},
      {"time beyond the range", withMember("/state/now", "9223372036854775808"), "snapshot.state.now must be a time"},
      {"unknown log kind", withMember("/state/log/0/kind", R"("gossip")"), "snapshot.state.log[0].kind has the unknown value"},
      {"toast without text", withMember("/state/toasts/1", "{}"), "snapshot.state.toasts[1].text is missing"},
      {"seen as a map", withMember("/state/seen", R"({"o:o1": 5})"), "snapshot.state.seen must be a list"},
      {"seen mark without time", withMember("/state/seen/0", R"(["o:o1"])"), "snapshot.state.seen[0] must be a thread key"},
      {"seen time as text", withMember("/state/seen/0/1", R"("5")"), "snapshot.state.seen[0][1] must be a time"},
      {"viewer a number", withMember("/state/viewer", "7"), "snapshot.state.viewer must be text"},
      {"no raw", withMember("/state/raw", ""), "snapshot.state.raw is missing"},
      {"business nested ten million deep", nestedDeepAt("business", 10'000'000), "it nests more than 102 levels deep"},
      {"raw deeper than a dataset may be", nestedDeepAt("raw", 101), "it nests more than 102 levels deep"},
  };
  for (const Case& c : cases) {
    auto loaded = loadSnapshot(c.text);
    const auto* message = std::get_if<std::string>(&loaded);
    ASSERT_NE(message, nullptr) << c.what << " was read as a business";
    EXPECT_NE(message->find("The kept business cannot be read: "), std::string::npos) << c.what << ": " << *message;
    EXPECT_NE(message->find(c.message), std::string::npos) << c.what << ": " << *message;
  }
}

// A write cut short by a crash or a full disc leaves a prefix: none is ever taken
// for a business.
TEST(SnapshotTest, EveryCutShortSnapshotIsRefused) {
  const std::string good = saveSnapshot(everyFieldSet(), IdCounter(150));
  for (std::size_t length = 0; length < good.size(); ++length) {
    auto loaded = loadSnapshot(std::string_view(good).substr(0, length));
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << "cut at " << length;
  }
}

}  // namespace
}  // namespace ondaro
