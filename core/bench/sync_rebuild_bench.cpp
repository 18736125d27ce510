// A connected device hearing of another device's action while its own wait for the
// server: the entry applied to the confirmed state, then the current state rebuilt from
// it and every pending action again. With 0, 1, 10 and 100 actions waiting, on kulfi and
// on a business of 10,000 orders and 100,000 order messages. Each run is a day's 2,000
// entries: the threads they lengthen would otherwise grow with the benchmark's own count.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/kulfi_sample.h"
#include "bench/large_dataset.h"
#include "sync/device_sync.h"

namespace ondaro::bench {
namespace {

using Json = nlohmann::ordered_json;

// The device's own actions still waiting: lines on orders and expenses, as a day's work makes them.
std::vector<sync::PendingAction> waiting(const AppState& state, int count) {
  std::vector<sync::PendingAction> pending;
  for (int i = 0; i < count; ++i) {
    const Id& order = state.orders[static_cast<std::size_t>(i) % state.orders.size()].id;
    Json action = i % 3 == 2
                      ? Json{{"type", "ADD_EXPENSE"}, {"label", "Ice"}, {"amountPaise", 5000}}
                      : Json{{"type", "SEND_MESSAGE"}, {"orderId", order}, {"kind", "text"}, {"text", "On its way"}};
    pending.push_back(sync::PendingAction{i + 1, std::move(action), Timestamp(kGeneratedAt.ms() + i)});
  }
  return pending;
}

void rebuildAfterAnotherDevicesEntry(benchmark::State& run, const AppState& start, IdCounter ids) {
  const int count = static_cast<int>(run.range(0));
  sync::DeviceSync device(KeptBusiness{start, ids}, 0, "owner", 1, waiting(start, count), count + 1);
  std::int64_t seq = 0;
  for (auto _ : run) {
    ++seq;
    // Each on another order, as a busy day spreads them.
    const Id& order = start.orders[static_cast<std::size_t>(seq) % start.orders.size()].id;
    const sync::Applied entry{seq, "owner", 2, seq, Timestamp(kGeneratedAt.ms() + seq),
                              Json{{"type", "SEND_MESSAGE"}, {"orderId", order}, {"kind", "text"}, {"text", "Seen"}}};
    benchmark::DoNotOptimize(device.receive(entry));
  }
  run.counters["pending"] = static_cast<double>(device.pending().size());
}

void BM_SyncRebuildKulfi(benchmark::State& run) { rebuildAfterAnotherDevicesEntry(run, kulfiSample(), IdCounter()); }

// The generated business numbers its records 1 … N of each kind; a kept business's
// counter has moved past them once it has made one of each, as any working day does.
void BM_SyncRebuildLarge(benchmark::State& run) {
  const AppState& large = *largeState({10'000, 10});
  rebuildAfterAnotherDevicesEntry(run, large, IdCounter(static_cast<int>(large.orders.size()) + 1));
}

BENCHMARK(BM_SyncRebuildKulfi)->Arg(0)->Arg(1)->Arg(10)->Arg(100)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncRebuildLarge)->Arg(0)->Arg(1)->Arg(10)->Arg(100)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondaro::bench
