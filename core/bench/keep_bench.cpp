// Keeping a business: writing and reading the snapshot of one with 10,000 orders and
// 100,000 order messages, replaying journals of 5,000 and 10,000 random actions and of
// 10,000 of a working business, and opening it from a snapshot and the journal of 5,000.
// The counters give the sizes, how many of the actions changed the state and so were
// journalled, and how many of those renamed the owner.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "arbitrary/random_actions.h"
#include "bench/kulfi_sample.h"
#include "bench/large_dataset.h"
#include "keep/open_kept.h"
#include "reduce/decode_action.h"
#include "store/state_store.h"

namespace ondaro::bench {
namespace {

using Json = nlohmann::ordered_json;

const DatasetSize kLarge{10'000, 10};

const std::string& largeSnapshot() {
  static const std::string text = saveSnapshot(*largeState(kLarge), IdCounter());
  return text;
}

// An action's type, or nothing when the generator broke that field.
std::string typeOf(const Json& action) {
  const auto type = action.find("type");
  return type != action.end() && type->is_string() ? type->get<std::string>() : std::string();
}

bool setsUpTheBusiness(const Json& action) {
  const std::string type = typeOf(action);
  for (const char* prefix : {"BUSINESS_", "OWNER_", "TEAM_", "MEMBER_"}) {
    if (type.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// Random actions dispatched to the large business, as the page journals them: those
// that changed the state, each with the clock its dispatch read. A reset would swap the
// large business for a small one, so the resets name no dataset and change nothing.
//
// The random mix sets the business up (renames it, its owner, teams and people) in one
// action of nine, and so renames the owner about once every hundred actions; each of
// those rewrites the owner's line in every one of the 10,000 threads. A working
// business sets itself up now and then: its journal keeps one in `setupKeptOneIn` of
// the setup actions the generator makes. The journal ends after `count` actions made,
// or once it holds `entries`.
std::string journalOfRandomActions(int count, int setupKeptOneIn = 1, std::size_t entries = SIZE_MAX) {
  std::int64_t clock = kGeneratedAt.ms();
  StateStore store(*largeState(kLarge), [&clock] { return Timestamp(clock += 60'000); });
  arbitrary::RandomActions actions(51, kGeneratedAt.ms(), Json::object());
  Json journal = Json::array();
  int setupMade = 0;
  for (int step = 0; step < count && journal.size() < entries; ++step) {
    const Json action = actions.next(store.state(), store.ids());
    if (setsUpTheBusiness(action) && setupMade++ % setupKeptOneIn != 0) continue;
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

void BM_SaveSnapshotKulfi(benchmark::State& bench) { saving(bench, kulfiSample()); }
BENCHMARK(BM_SaveSnapshotKulfi)->Unit(benchmark::kMicrosecond);

void BM_LoadSnapshotKulfi(benchmark::State& bench) {
  const std::string text = saveSnapshot(kulfiSample(), IdCounter());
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
  const Json entries = Json::parse(journal);
  bench.counters["actions"] = static_cast<double>(entries.size());
  bench.counters["ownerRenames"] = static_cast<double>(std::count_if(
      entries.begin(), entries.end(), [](const Json& entry) { return typeOf(entry["action"]) == "OWNER_RENAME"; }));
}

void BM_ReplayFiveThousandRandomActions(benchmark::State& bench) { replaying(bench, fiveThousandActions()); }
BENCHMARK(BM_ReplayFiveThousandRandomActions)->Unit(benchmark::kMillisecond);

void BM_ReplayTenThousandRandomActions(benchmark::State& bench) {
  static const std::string journal = journalOfRandomActions(10'000);
  replaying(bench, journal);
}
BENCHMARK(BM_ReplayTenThousandRandomActions)->Unit(benchmark::kMillisecond);

// Ten thousand entries, each an action that changed the business.
void BM_ReplayTenThousandWorkingDayEntries(benchmark::State& bench) {
  static const std::string journal = journalOfRandomActions(INT_MAX, 50, 10'000);
  replaying(bench, journal);
}
BENCHMARK(BM_ReplayTenThousandWorkingDayEntries)->Unit(benchmark::kMillisecond);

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
