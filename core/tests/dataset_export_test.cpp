/*
 * Writes states out with datasetText(), loads them again with loadDatasetText() and expects the
 * same business back, audit log included. The states come from the samples, from chosen actions
 * and from long random runs. Loading yields either a state or an error text, and both outcomes are
 * tested, the second by the exact message. Other tests look at the text itself: how times are
 * written, which members are left out, and how the lines are laid out.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "arbitrary/random_actions.h"
#include "export/dataset_text.h"
#include "load/seed_log.h"
#include "reduce_fixture.h"
#include "state_difference.h"

namespace ondaro::reducing {
namespace {

// A week after the business was written out: times written relative to the moment of
// writing would come back a week late.
constexpr Timestamp kReadAt(kLoadedAt + 7 * kMsPerDay);

// Reads at the later moment kReadAt, and turns a load error into an exception so that a test stops
// with the loader's own message.
AppState reloaded(const std::string& text) {
  auto loaded = loadDatasetText(text, kReadAt);
  if (auto* error = std::get_if<std::string>(&loaded)) throw std::runtime_error("the export does not load: " + *error);
  return std::move(std::get<AppState>(loaded));
}

// The log must not be empty, or comparing it before and after would prove nothing.
TEST(DatasetExportTest, TheSamplesReadBackTheSame) {
  for (const char* sample : {"kulfi", "tiffin"}) {
    const StatePtr state = loadState(sampleJson(sample));
    ASSERT_FALSE(state->log.empty()) << sample;
    EXPECT_EQ(StateDifference::inExport(*state, reloaded(datasetText(*state))), "") << sample;
  }
}

// Every state the actions reach, written out and loaded again, is the same business
// with the same audit log, and writes out the very same text again.
TEST(DatasetExportTest, EveryStateOfARandomRunReadsBackTheSame) {
  for (const char* sample : {"kulfi", "tiffin"}) {
    // Fixed seeds make a failing run repeatable; the seed and step in the message say where to
    // look.
    for (std::uint64_t seed : {31u, 32u, 33u}) {
      StatePtr state = loadState(sampleJson(sample));
      // One counter serves both the generator and the reducer for the whole run, so ids keep
      // counting up from step to step.
      IdCounter ids;
      arbitrary::RandomActions actions(seed, kLoadedAt, sampleJson("tiffin"));
      for (int step = 0; step < 2000; ++step) {
        // An action that does not decode is passed over: the state stays as it is and the step
        // still counts.
        if (const auto action = decodeAction(actions.next(*state, ids))) {
          // Time moves on by about a minute a step, with some milliseconds added so that fractions
          // of a second get written too. Step 1249 is 1249 minutes and 249 ms after loading.
          Context ctx{Timestamp(kLoadedAt + step * kMsPerMinute + step % 1000), ids};
          state = reduce(state, *action, ctx);
        }
        // Writing and loading at each step would be slow, so the check runs on every 250th: steps
        // 249, 499 and so on to 1999, eight times a run.
        if (step % 250 != 249) continue;
        const std::string where = std::string(sample) + " seed " + std::to_string(seed) + " step " + std::to_string(step);
        const std::string text = datasetText(*state);
        const AppState back = reloaded(text);
        ASSERT_EQ(StateDifference::inExport(*state, back), "") << where;
        ASSERT_EQ(datasetText(back), text) << where;
      }
    }
  }
}

// The log lines the threads do not hold (a workflow change, a rename, a request filed, a
// broadcast) come back with the file: seeding the log again would lose them.
TEST(DatasetExportTest, TheLogLinesNoThreadHoldsComeBack) {
  Session run("kulfi");
  run.apply(R"({"type": "STAGE_ADD", "name": "Packed", "afterId": "ready"})");
  run.apply(R"({"type": "BUSINESS_RENAME", "name": "Matka Kulfi & Co"})");
  run.apply(R"({"type": "TEAM_ADD", "name": "Packing", "colour": "sage"})");
  const List<LogEntry>& log = run.state().log;
  // Makes sure the log holds more than seeding could give back. Without this, a loader that
  // ignored the log and seeded it afresh might go unnoticed.
  ASSERT_GT(log.size(), seedLog(run.state()).size());
  const AppState back = reloaded(datasetText(run.state()));
  EXPECT_EQ(StateDifference::inExport(run.state(), back), "");
  EXPECT_EQ(back.log.back().kind, log.back().kind);
}

TEST(DatasetLoadTest, TheLogMemberIsOptionalAndChecked) {
  struct Case {
    const char* what;
    const char* log;  // the member's JSON value, or nullptr for none
    const char* message;  // nullptr: it loads
    std::size_t entries;  // when it loads
  };
  // Counted from the sample instead of written as a number, so the sample's threads can change
  // without breaking the cases.
  const std::size_t seeded = loadState(sampleJson("kulfi"))->log.size();
  const Case cases[] = {
      {"absent: seeded from the threads", nullptr, nullptr, seeded},
      {"null, as absent", "null", nullptr, seeded},
      {"empty: an empty log", "[]", nullptr, 0},
      {"one entry", R"([{"at": "2026-04-01T10:00:00Z", "actor": "Meera", "kind": "workflow", "text": "Stage added: Packed"}])",
       nullptr, 1},
      {"not a list", R"({"at": 0})", "\"log\" must be a list", 0},
      {"an entry not an object", "[3]", "log[0] must be an object", 0},
      {"an unknown kind", R"([{"at": 0, "actor": "Meera", "kind": "gossip", "text": "x"}])",
       "log[0].kind has the unknown value \"gossip\"", 0},
      {"no text", R"([{"at": 0, "actor": "Meera", "kind": "stage"}])", "log[0].text is missing", 0},
  };
  for (const Case& c : cases) {
    Json dataset = sampleJson("kulfi");
    // A nullptr leaves the member out, while the text "null" puts a JSON null there. Both must
    // lead to seeding, unlike "[]", which is a log with no entries.
    if (c.log) dataset["log"] = Json::parse(c.log);
    auto loaded = loadDatasetText(dataset.dump(), Timestamp(kLoadedAt));
    if (c.message) {
      ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << c.what;
      EXPECT_EQ(std::get<std::string>(loaded), c.message) << c.what;
    } else {
      // The message is evaluated only when the assertion fails. On success the variant holds an
      // AppState, and getting the string from it would throw.
      ASSERT_TRUE(std::holds_alternative<AppState>(loaded)) << c.what << ": " << std::get<std::string>(loaded);
      EXPECT_EQ(std::get<AppState>(loaded).log.size(), c.entries) << c.what;
    }
  }
}

struct InstantCase {
  Timestamp at;
  const char* written;  // the JSON value
};

// A fraction is written only when there is one. An instant before 1970 has to round down to its
// second: -1 ms is 23:59:59.999 of the day before, not a negative fraction of 1970. The limits are
// tested on both sides, so the last millisecond of year 9999 is text and the next one a number.
TEST(DatasetExportTest, TimesAreWrittenAsAbsoluteInstants) {
  const InstantCase cases[] = {
      {Timestamp(1'765'000'000'000), R"("2025-12-06T05:46:40Z")"},
      {Timestamp(1'765'000'000'123), R"("2025-12-06T05:46:40.123Z")"},
      {Timestamp(0), R"("1970-01-01T00:00:00Z")"},
      {Timestamp(-1), R"("1969-12-31T23:59:59.999Z")"},
      {Timestamp(253'402'300'799'999), R"("9999-12-31T23:59:59.999Z")"},
      {Timestamp(-62'167'219'200'000), R"("0000-01-01T00:00:00Z")"},
      // Years ISO 8601 cannot hold in four digits go as milliseconds.
      {Timestamp(253'402'300'800'000), "253402300800000"},
      {Timestamp(-62'167'219'200'001), "-62167219200001"},
      {Timestamp(8'640'000'000'000'000), "8640000000000000"},
      {Timestamp::invalid(), "null"},
  };
  for (const InstantCase& c : cases) {
    AppState state = *loadState(sampleJson("kulfi"));
    // o1 is the first order in the sample, which is why the checks below read orders[0].
    updateOrder(state, *indexById(state.orders, "o1"), [&](Order& order) { order.due = c.at; });
    const std::string text = datasetText(state);
    const Json written = Json::parse(text)["orders"][0];
    EXPECT_EQ(written["due"], Json::parse(c.written)) << c.written;
    // The invalid time is written as null and has to come back as invalid, equal to the one put
    // in.
    EXPECT_EQ(reloaded(text).orders[0].due, c.at) << c.written;
  }
}

// Whole objects are compared, so a member written as null instead of being left out would fail.
// Kitchen has no colour and Suresh neither role nor pending, while the new team and person show
// the members when set. Adding the team also made it an empty channel.
TEST(DatasetExportTest, OptionalMembersAreWrittenOnlyWhenSet) {
  Session run("kulfi");
  run.apply(R"({"type": "TEAM_ADD", "name": "Packing", "colour": "sage"})");
  run.apply(R"({"type": "MEMBER_ADD", "name": "Priya", "role": "Packs the boxes", "teamId": "t100"})");
  const std::string text = datasetText(run.state());
  const Json dataset = Json::parse(text);
  EXPECT_EQ(dataset["teams"][0], Json::parse(R"({"id": "kitchen", "name": "Kitchen", "stageIds": ["confirmed", "making", "ready"]})"));
  EXPECT_EQ(dataset["teams"][3], Json::parse(R"({"id": "t100", "name": "Packing", "stageIds": [], "colour": "sage"})"));
  EXPECT_EQ(dataset["members"][0], Json::parse(R"({"id": "m-suresh", "name": "Suresh", "teamId": "kitchen", "phone": "+91 98231 40562"})"));
  EXPECT_EQ(dataset["members"][4]["pending"], true);
  EXPECT_EQ(dataset["members"][5],
            Json::parse(R"({"id": "m101", "name": "Priya", "teamId": "t100", "pending": true, "role": "Packs the boxes"})"));
  EXPECT_EQ(dataset["channels"][3], Json::parse(R"({"teamId": "t100", "messages": []})"));
  EXPECT_EQ(StateDifference::inDataset(run.state(), reloaded(text)), "");
}

// Looks for pieces of the raw text, since parsing would drop the spacing under test. Short objects
// stay on one line, an order is spread over several, and a blank line parts the top-level members.
TEST(DatasetExportTest, LaidOutAsTheSamplesAre) {
  const std::string text = datasetText(*loadState(sampleJson("kulfi")));
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins so.
  EXPECT_EQ(text.rfind("{\n  \"business\": { \"name\": \"Matka Kulfi House\", \"ownerName\": \"Meera\", \"city\": \"Pune\" },\n\n"
                      "  \"stages\": [\n",
                      0),
            0u);
  EXPECT_NE(text.find("\n    { \"id\": \"new\", \"name\": \"New\", \"lock\": \"new\" },\n"), std::string::npos);
  EXPECT_NE(text.find("\n    {\n      \"id\": \"o1\",\n      \"clientId\": \"c-hotel\",\n"), std::string::npos);
  EXPECT_NE(text.find("\n      \"messages\": [\n        { \"kind\": \"text\", \"author\": \"Meera\", \"at\": \""), std::string::npos);
  EXPECT_NE(text.find("\n    { \"teamId\": \"accounts\", \"messages\": [] }\n  ],\n\n  \"broadcasts\""), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
}

// A text holds UTF-8 only; a stray byte is written as the replacement character, so the
// file still loads and says where the byte was.
TEST(DatasetExportTest, AStrayByteIsWrittenAsTheReplacementCharacter) {
  AppState state = *loadState(sampleJson("kulfi"));
  // Set on the state directly, because 0xFF never occurs in UTF-8 and JSON text holding it would
  // not parse.
  state.business.name = "Matka\xff Kulfi";
  EXPECT_EQ(reloaded(datasetText(state)).business.name, "Matka\uFFFD Kulfi");
}

// A file with an unknown colour is refused, whereas the sheet for a new team falls back to the
// name's colour. The cases give a JSON pointer, and the message names the same place as
// teams[0].colour.
TEST(DatasetLoadTest, TheNewMembersAreCheckedByName) {
  struct Case {
    const char* path;
    Json value;
    const char* message;
  };
  const Case cases[] = {
      {"/teams/0/colour", "pink", "teams[0].colour has the unknown value \"pink\""},
      {"/teams/0/colour", 3, "teams[0].colour must be text"},
      {"/members/1/role", Json::array(), "members[1].role must be text"},
  };
  for (const Case& c : cases) {
    Json dataset = sampleJson("kulfi");
    // Assigning through the pointer adds the member when it is absent, as the first team's colour
    // is.
    dataset[Json::json_pointer(c.path)] = c.value;
    auto loaded = loadDatasetText(dataset.dump(), Timestamp(kLoadedAt));
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << c.path;
    EXPECT_EQ(std::get<std::string>(loaded), c.message);
  }
  Json dataset = sampleJson("kulfi");
  dataset["teams"][0]["colour"] = nullptr;  // as absent
  EXPECT_TRUE(std::holds_alternative<AppState>(loadDatasetText(dataset.dump(), Timestamp(kLoadedAt))));
}

}  // namespace
}  // namespace ondaro::reducing
