// The books written out for an accountant from a business of 10,000 orders: the three
// CSV files of every record as the page asks the core for them, and the export sheet's
// summary redrawn while a date is typed. Both are one pass over the orders, the
// payments and the expenses, and a sort of what falls inside the dates.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/large_dataset.h"
#include "format/dates.h"
#include "views/view_registry.h"

namespace ondaro::bench {
namespace {

const DatasetSize kLarge{10'000, 10};
constexpr Timestamp kClock{kGeneratedAt.ms() + kMsPerHour};

// Days enough either side of the generated business to hold every record in it.
ViewParams everyDay(const char* fromName, const char* toName) {
  return {{fromName, isoDateLabel(Timestamp(kGeneratedAt.ms() - 3650 * kMsPerDay))},
          {toName, isoDateLabel(Timestamp(kGeneratedAt.ms() + 3650 * kMsPerDay))}};
}

void BM_BooksCsv(benchmark::State& bench) {
  const StatePtr& state = largeState(kLarge);
  const ViewParams params = everyDay("from", "to");
  std::string files;
  for (auto _ : bench) {
    files = *buildView("booksCsv", *state, params, kClock);
    benchmark::DoNotOptimize(files);
  }
  std::size_t rows = 0;
  for (std::size_t at = files.find("\\r\\n"); at != std::string::npos; at = files.find("\\r\\n", at + 1)) ++rows;
  bench.SetLabel("booksCsv of every record: " + std::to_string(rows - 3) + " rows, " + std::to_string(files.size() / 1024) +
                 " KiB of JSON");
}
BENCHMARK(BM_BooksCsv)->Unit(benchmark::kMillisecond);

void BM_BooksExportSheet(benchmark::State& bench) {
  const StatePtr& state = largeState(kLarge);
  const ViewParams params = everyDay("fromText", "toText");
  for (auto _ : bench) benchmark::DoNotOptimize(buildView("booksExport", *state, params, kClock));
  bench.SetLabel("booksExport counting every record");
}
BENCHMARK(BM_BooksExportSheet)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondaro::bench
