// The shell's badges are recomputed from the whole state on every redraw; these
// measure them over a business far larger than the sample datasets.
#include <benchmark/benchmark.h>

#include "bench/large_dataset.h"
#include "select/queue.h"
#include "select/unread.h"

namespace ondaro {
namespace {

constexpr bench::DatasetSize kLarge{10'000, 10};  // 100,000 order messages

AppState largeStateAs(const char* viewer) {
  AppState state = *bench::largeState(kLarge);
  state.viewer = viewer;
  return state;
}

// Every order thread opened once: the seen marks are looked up for every order.
AppState everyThreadOpened() {
  AppState state = largeStateAs("owner");
  for (const Order& order : state.orders) state.seen = state.seen.with(orderThreadKey(order.id), bench::kGeneratedAt);
  return state;
}

void BM_OrderUnreadTotal(benchmark::State& bench) {
  const AppState state = bench.range(0) != 0 ? everyThreadOpened() : largeStateAs("owner");
  for (auto _ : bench) benchmark::DoNotOptimize(orderUnreadTotal(state));
  bench.SetLabel(bench.range(0) != 0 ? "10k orders, 100k messages, every thread opened"
                                     : "10k orders, 100k messages, nothing opened");
}
BENCHMARK(BM_OrderUnreadTotal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ChannelUnreadTotal(benchmark::State& bench) {
  const AppState state = largeStateAs("owner");
  for (auto _ : bench) benchmark::DoNotOptimize(channelUnreadTotal(state));
  bench.SetLabel("owner, every channel");
}
BENCHMARK(BM_ChannelUnreadTotal)->Unit(benchmark::kMillisecond);

void BM_MemberReplyCount(benchmark::State& bench) {
  const AppState state = largeStateAs("m1");
  for (auto _ : bench) benchmark::DoNotOptimize(memberReplyCount(state));
  bench.SetLabel("member, 10k orders");
}
BENCHMARK(BM_MemberReplyCount)->Unit(benchmark::kMillisecond);

void BM_QueueOrders(benchmark::State& bench) {
  const AppState state = largeStateAs("m1");
  for (auto _ : bench) benchmark::DoNotOptimize(queueOrders(state));
  bench.SetLabel("member, 10k orders");
}
BENCHMARK(BM_QueueOrders)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondaro
