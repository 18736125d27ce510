// Keeping a business: writing and reading the snapshot of one with 10,000 orders and
// 100,000 order messages, replaying journals of 5,000 and 10,000 random actions, and
// opening it from a snapshot and the journal of 5,000. The counters give the sizes, and
// how many of the actions changed the state and so were journalled.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "arbitrary/random_actions.h"
#include "bench/large_dataset.h"
#include "keep/open_kept.h"
#include "load/initial_state.h"
#include "reduce/decode_action.h"
#include "store/state_store.h"

namespace ondaro::bench {
namespace {

using Json = nlohmann::ordered_json;

const DatasetSize kLarge{10'000, 10};

const AppState& kulfi() {
  static const AppState state = [] {
    std::ifstream in(std::string(ONDARO_DEMOS_DIR) + "/kulfi.json");
    std::stringstream text;
    text << in.rdbuf();
    return std::get<AppState>(loadDatasetText(text.str(), kGeneratedAt));
  }();
  return state;
}

const std::string& largeSnapshot() {
  static const std::string text = saveSnapshot(*largeState(kLarge), IdCounter());
  return text;
}

// Random actions dispatched to the large business, as the page journals them: those
// that changed the state, each with the clock its dispatch read. A reset would swap the
// large business for a small one, so the resets name no dataset and change nothing.
std::string journalOfRandomActions(int count) {
  std::int64_t clock = kGeneratedAt.ms();
  StateStore store(*largeState(kLarge), [&clock] { return Timestamp(clock += 60'000); });
  arbitrary::RandomActions actions(51, kGeneratedAt.ms(), Json::object());
  Json journal = Json::array();
  for (int step = 0; step < count; ++step) {
    const Json action = actions.next(store.state(), store.ids());
    const auto decoded = decodeAction(action);
    if (decoded && store.dispatch(*decoded)) journal.push_back({{"action", action}, {"at", store.lastClock().ms()}});
  }
  return journal.dump();
}

const std::string& fiveThousandActions() {
  static const std::string text = journalOfRandomActions(5000);
  return text;
}

void saving(benchmark::State& bench, const AppState& state) {
  std::size_t size = 0;
  for (auto _ : bench) {
    std::string text = saveSnapshot(state, IdCounter());
    size = text.size();
    benchmark::DoNotOptimize(text);
  }
  bench.counters["snapshotBytes"] = static_cast<double>(size);
}

void loading(benchmark::State& bench, const std::string& text) {
  for (auto _ : bench) {
    auto kept = loadSnapshot(text);
    if (!std::holds_alternative<KeptBusiness>(kept)) bench.SkipWithError(std::get<std::string>(kept).c_str());
    benchmark::DoNotOptimize(kept);
  }
  bench.counters["snapshotBytes"] = static_cast<double>(text.size());
}

void BM_SaveSnapshotKulfi(benchmark::State& bench) { saving(bench, kulfi()); }
BENCHMARK(BM_SaveSnapshotKulfi)->Unit(benchmark::kMicrosecond);

void BM_LoadSnapshotKulfi(benchmark::State& bench) {
  const std::string text = saveSnapshot(kulfi(), IdCounter());
  loading(bench, text);
}
BENCHMARK(BM_LoadSnapshotKulfi)->Unit(benchmark::kMicrosecond);

void BM_SaveSnapshotTenThousandOrders(benchmark::State& bench) { saving(bench, *largeState(kLarge)); }
BENCHMARK(BM_SaveSnapshotTenThousandOrders)->Unit(benchmark::kMillisecond);

void BM_LoadSnapshotTenThousandOrders(benchmark::State& bench) { loading(bench, largeSnapshot()); }
BENCHMARK(BM_LoadSnapshotTenThousandOrders)->Unit(benchmark::kMillisecond);

// As the page reads it when opening: the host keeps the dataset apart and hands over its name.
void BM_LoadSnapshotTenThousandOrdersDatasetApart(benchmark::State& bench) {
  AppState state = *largeState(kLarge);
  state.raw = std::make_shared<const DatasetAsLoaded>(DatasetAsLoaded::keptApartAs("9e7799e5e1e4859b3735f02f18d3bba5"));
  loading(bench, saveSnapshot(state, IdCounter()));
}
BENCHMARK(BM_LoadSnapshotTenThousandOrdersDatasetApart)->Unit(benchmark::kMillisecond);

// The journal alone, applied to the business already read from its snapshot.
void replaying(benchmark::State& bench, const std::string& journal) {
  const auto loaded = loadSnapshot(largeSnapshot());
  const KeptBusiness& business = std::get<KeptBusiness>(loaded);
  for (auto _ : bench) {
    auto opened = replayJournal(business, journal);
    benchmark::DoNotOptimize(opened);
  }
  bench.counters["journalBytes"] = static_cast<double>(journal.size());
  bench.counters["actions"] = static_cast<double>(Json::parse(journal).size());
}

void BM_ReplayFiveThousandRandomActions(benchmark::State& bench) { replaying(bench, fiveThousandActions()); }
BENCHMARK(BM_ReplayFiveThousandRandomActions)->Unit(benchmark::kMillisecond);

void BM_ReplayTenThousandRandomActions(benchmark::State& bench) {
  static const std::string journal = journalOfRandomActions(10'000);
  replaying(bench, journal);
}
BENCHMARK(BM_ReplayTenThousandRandomActions)->Unit(benchmark::kMillisecond);

// Opening as a whole: reading the snapshot, then the journal.
void BM_OpenTenThousandOrdersWithFiveThousandActions(benchmark::State& bench) {
  const std::string& journal = fiveThousandActions();
  for (auto _ : bench) {
    auto opened = openKept(largeSnapshot(), journal);
    benchmark::DoNotOptimize(opened);
  }
}
BENCHMARK(BM_OpenTenThousandOrdersWithFiveThousandActions)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondaro::bench
