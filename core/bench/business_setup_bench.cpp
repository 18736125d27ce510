// The owner's business screen and its sheets built on a business of 10,000 orders, and
// the business written out as a dataset file and read back in.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "bench/large_dataset.h"
#include "export/dataset_text.h"
#include "load/initial_state.h"
#include "views/view_registry.h"

namespace ondaro::bench {
namespace {

const DatasetSize kLarge{10'000, 10};
constexpr Timestamp kClock{kGeneratedAt.ms() + kMsPerHour};

void buildEachTime(benchmark::State& bench, const char* view, const ViewParams& params) {
  // Fetched before the loop, so building the business is not timed.
  const StatePtr& state = largeState(kLarge);
  for (auto _ : bench) benchmark::DoNotOptimize(buildView(view, *state, params, kClock));
}

void BM_BusinessSettingsView(benchmark::State& bench) { buildEachTime(bench, "businessSettings", ViewParams::object()); }
BENCHMARK(BM_BusinessSettingsView)->Unit(benchmark::kMicrosecond);

void BM_NewPersonSheetView(benchmark::State& bench) {
  // The sheet is filled with a name that the dataset already gives to m3, and with a team that
  // exists.
  buildEachTime(bench, "newPersonSheet", {{"name", "Member 3"}, {"role", "Cook"}, {"teamId", "delivery"}});
}
BENCHMARK(BM_NewPersonSheetView)->Unit(benchmark::kMicrosecond);

void BM_ExportLargeBusiness(benchmark::State& bench) {
  const StatePtr& state = largeState(kLarge);
  // Kept outside the loop for the label. The division by 1024 there rounds down to whole KiB.
  std::size_t bytes = 0;
  for (auto _ : bench) {
    const std::string text = datasetText(*state);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  bench.SetLabel(std::to_string(bytes / 1024) + " KiB written");
}
BENCHMARK(BM_ExportLargeBusiness)->Unit(benchmark::kMillisecond);

void BM_ImportExportedLargeBusiness(benchmark::State& bench) {
  // Written once, outside the loop, so that only the reading is timed.
  const std::string text = datasetText(*largeState(kLarge));
  for (auto _ : bench) {
    auto loaded = loadDatasetText(text, kClock);
    // A text in the variant is the reason why the load failed. SkipWithError() marks the benchmark
    // as failed and stops further rounds, but does not leave the current one, so the line below
    // still runs.
    if (std::holds_alternative<std::string>(loaded)) bench.SkipWithError(std::get<std::string>(loaded).c_str());
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_ImportExportedLargeBusiness)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondaro::bench
