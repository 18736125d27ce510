/*
 * Times turning the kulfi sample's text into a loaded state. The file is read once, before the
 * timed loop, so disk access stays out of the figure.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "load/initial_state.h"

namespace {

std::string readDemo(const char* name) {
  std::ifstream in(std::string(ONDARO_DEMOS_DIR) + "/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_LoadKulfi(benchmark::State& state) {
  const std::string text = readDemo("kulfi");
  for (auto _ : state) {
    auto result = ondaro::loadDatasetText(text, ondaro::Timestamp(1'765'000'000'000));
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_LoadKulfi)->Unit(benchmark::kMicrosecond);

}  // namespace
