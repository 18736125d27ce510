#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "arbitrary/random_actions.h"
#include "bench/large_dataset.h"
#include "keep/open_kept.h"
#include "reduce_fixture.h"
#include "state_difference.h"
#include "store/state_store.h"

namespace ondaro {
namespace {

using reducing::Json;
using reducing::kLoadedAt;
using reducing::sampleJson;

// The sample as loaded, or as a kept business opens it whose keeper holds the dataset apart.
AppState startOf(const char* sample, bool datasetApart) {
  AppState state = *reducing::loadState(sampleJson(sample));
  if (datasetApart) {
    state.raw = std::make_shared<const DatasetAsLoaded>(DatasetAsLoaded::keptApartAs("9e7799e5e1e4859b3735f02f18d3bba5"));
  }
  return state;
}

// The application over one sample, driven by random actions as the page sends them:
// a store with a clock that moves on unevenly between dispatches, and the journal the
// page keeps of what it dispatched.
class LiveRun {
 public:
  enum class Journal { Changes, EveryDispatch };

  LiveRun(const char* sample, std::uint64_t seed, Journal journal, bool datasetApart = false)
      : store_(startOf(sample, datasetApart), [this] { return Timestamp(clockMs_); }),
        actions_(seed, kLoadedAt, sampleJson("tiffin")),
        journal_(journal) {}

  void step() {
    const Json action = actions_.next(store_.state(), store_.ids());
    clockMs_ += 1 + (clockMs_ * 7919) % 400'000;
    const auto decoded = decodeAction(action);
    const bool changed = decoded && store_.dispatch(*decoded);
    // The page keeps what changed the state; keeping every dispatch must give the same.
    if (changed || journal_ == Journal::EveryDispatch) {
      entries_.push_back(Json{{"action", action}, {"at", decoded ? store_.lastClock().ms() : clockMs_}});
    }
  }

  const StateStore& store() const { return store_; }
  std::string snapshot() const { return saveSnapshot(store_.state(), store_.ids()); }
  // The journal from entry `from` on, as the text the host hands back.
  std::string journalFrom(std::size_t from) const {
    Json tail = Json::array();
    for (std::size_t i = from; i < entries_.size(); ++i) tail.push_back(entries_[i]);
    return tail.dump();
  }
  std::size_t journalSize() const { return entries_.size(); }

 private:
  std::int64_t clockMs_ = kLoadedAt;
  StateStore store_;
  arbitrary::RandomActions actions_;
  Journal journal_;
  std::vector<Json> entries_;
};

// After every action of a long random run, the snapshot reads back as the very state
// and counter it was written from: with the dataset as loaded, and with it held apart
// until a reset loads another.
TEST(KeptRandomTest, EveryStateOfARandomRunReadsBackFromItsSnapshot) {
  struct Case {
    const char* sample;
    std::uint64_t seed;
    bool datasetApart;
  };
  for (const auto& [sample, seed, datasetApart] : {Case{"kulfi", 31u, false}, Case{"tiffin", 32u, false}, Case{"kulfi", 33u, true}}) {
    LiveRun run(sample, seed, LiveRun::Journal::Changes, datasetApart);
    for (int step = 0; step < 1500; ++step) {
      run.step();
      auto loaded = loadSnapshot(run.snapshot());
      const auto* kept = std::get_if<KeptBusiness>(&loaded);
      ASSERT_NE(kept, nullptr) << sample << " step " << step << ": " << std::get<std::string>(loaded);
      ASSERT_EQ(StateDifference::between(run.store().state(), kept->state), "") << sample << " step " << step;
      ASSERT_EQ(kept->ids.peek(), run.store().ids().peek()) << sample << " step " << step;
    }
  }
}

// Opening replays the journal kept since a snapshot and reaches the state the run
// ended in, with the same counter, and no notice of the last run left to show.
TEST(KeptRandomTest, OpeningASnapshotAndItsJournalGivesTheLiveState) {
  struct Case {
    const char* sample;
    std::uint64_t seed;
    int snapshotAt;
    LiveRun::Journal journal;
  };
  const std::vector<Case> cases{
      {"kulfi", 41, 0, LiveRun::Journal::Changes},
      {"kulfi", 42, 1700, LiveRun::Journal::Changes},
      {"tiffin", 43, 900, LiveRun::Journal::Changes},
      {"tiffin", 44, 2500, LiveRun::Journal::EveryDispatch},
      {"kulfi", 45, 3999, LiveRun::Journal::EveryDispatch},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.sample) + " seed " + std::to_string(c.seed);
    LiveRun run(c.sample, c.seed, c.journal);
    std::string snapshot = run.snapshot();
    std::size_t journalFrom = 0;
    for (int step = 0; step < 4000; ++step) {
      if (step == c.snapshotAt) {
        snapshot = run.snapshot();
        journalFrom = run.journalSize();
      }
      run.step();
    }
    auto opened = openKept(snapshot, run.journalFrom(journalFrom));
    const auto* kept = std::get_if<KeptBusiness>(&opened);
    ASSERT_NE(kept, nullptr) << where << ": " << std::get<std::string>(opened);
    AppState live = run.store().state();
    live.toasts = List<Toast>();
    EXPECT_EQ(StateDifference::between(live, kept->state), "") << where;
    EXPECT_EQ(kept->ids.peek(), run.store().ids().peek()) << where;
  }
}

TEST(KeptRandomTest, TheTenThousandOrderBusinessReadsBackFromItsSnapshot) {
  const AppState& business = *bench::largeState(bench::DatasetSize{});
  auto loaded = loadSnapshot(saveSnapshot(business, IdCounter(321)));
  const auto* kept = std::get_if<KeptBusiness>(&loaded);
  ASSERT_NE(kept, nullptr) << std::get<std::string>(loaded);
  EXPECT_EQ(StateDifference::between(business, kept->state), "");
  EXPECT_EQ(kept->ids.peek(), 321);
}

}  // namespace
}  // namespace ondaro
