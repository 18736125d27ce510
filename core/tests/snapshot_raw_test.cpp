// The dataset as loaded is kept from a snapshot as its text, cut out of the snapshot
// while the parser reads past it: the cut must be exact whatever the raw holds and
// however the snapshot is laid out, and a raw that is not JSON still refuses the
// snapshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keep/snapshot.h"
#include "reduce_fixture.h"
#include "state_difference.h"

namespace ondaro {
namespace {

using reducing::Json;

AppState withRaw(const std::string& rawText) {
  AppState s;
  s.viewer = "m-after-raw";
  s.now = Timestamp(1'700'000'000'000);
  s.log = {LogEntry{Timestamp(5), "Asha", LogKind::Money, "after the raw", "o1"}};
  s.raw = std::make_shared<const DatasetAsLoaded>(Json::parse(rawText));
  return s;
}

KeptBusiness loaded(const std::string& text) {
  auto kept = loadSnapshot(text);
  if (auto* error = std::get_if<std::string>(&kept)) throw std::runtime_error(*error);
  return std::get<KeptBusiness>(std::move(kept));
}

TEST(SnapshotRawTest, TheDatasetAsLoadedComesBackExactlyHoweverTheSnapshotIsLaidOut) {
  const std::vector<std::string> raws{
      R"({"text": "}]\"{[ ,:", "escaped": "\\\"}", "n": 12})",
      R"({"ends in a number": 12})",
      R"({"ends in a fraction": [1.5e3]})",
      R"([1, [2, {"a": []}], {}])",
      R"({})",
      R"([])",
      R"({"kulfi": "कुल्फी 😀", "nested": {"deeper": {"deepest": [true, false, null]}}})",
      R"("a dataset that is text")",
      R"(7)",
      R"(null)",
  };
  for (const std::string& raw : raws) {
    const AppState state = withRaw(raw);
    const std::string compact = saveSnapshot(state, IdCounter(321));
    for (const std::string& text : {compact, Json::parse(compact).dump(2), Json::parse(compact).dump(0)}) {
      const KeptBusiness kept = loaded(text);
      EXPECT_EQ(StateDifference::between(state, kept.state), "") << raw << " in " << text.substr(0, 60);
      EXPECT_EQ(kept.ids.peek(), 321) << raw;
      EXPECT_EQ(Json::parse(saveSnapshot(kept.state, kept.ids)), Json::parse(compact)) << raw;
    }
    EXPECT_EQ(saveSnapshot(loaded(compact).state, IdCounter(321)), compact) << raw;
  }
}

TEST(SnapshotRawTest, ARawThatIsNotJsonRefusesTheSnapshot) {
  const std::string good = saveSnapshot(withRaw(R"({"a": [1, "b"]})"), IdCounter());
  const std::string raw = R"({"a":[1,"b"]})";
  ASSERT_NE(good.find(raw), std::string::npos);
  struct Case {
    const char* what;
    std::string rawText;
    const char* message;
  };
  const std::vector<Case> cases{
      {"a bracket left open", R"({"a":[1,"b"})", "syntax error"},
      {"a word that is no literal", R"({"a":[1,tru]})", "syntax error"},
      {"a byte that is not UTF-8", "{\"a\":[1,\"\xc3\"]}", "syntax error"},
      {"a control character in a text", "{\"a\":[1,\"\x01\"]}", "syntax error"},
  };
  for (const Case& c : cases) {
    std::string text = good;
    text.replace(text.find(raw), raw.size(), c.rawText);
    auto kept = loadSnapshot(text);
    const auto* message = std::get_if<std::string>(&kept);
    ASSERT_NE(message, nullptr) << c.what << " was read as a business";
    EXPECT_NE(message->find("The kept business cannot be read: "), std::string::npos) << c.what << ": " << *message;
    EXPECT_NE(message->find(c.message), std::string::npos) << c.what << ": " << *message;
  }
}

// Only the state's own member is the dataset as loaded: a member of that name anywhere
// else is read as the rest of the snapshot is.
TEST(SnapshotRawTest, OnlyTheStatesRawIsKeptAsText) {
  Json snapshot = Json::parse(saveSnapshot(withRaw(R"({"a": 1})"), IdCounter()));
  snapshot["raw"] = Json::object({{"outside", true}});
  snapshot["state"]["business"]["raw"] = Json::array({1, 2});
  const KeptBusiness kept = loaded(snapshot.dump());
  EXPECT_EQ(kept.state.raw->json(), Json::parse(R"({"a": 1})"));
  EXPECT_EQ(Json::parse(saveSnapshot(kept.state, kept.ids))["state"]["raw"], Json::parse(R"({"a": 1})"));
}

}  // namespace
}  // namespace ondaro
