// The owner's books and clients redrawn after one change to a business of 10,000
// orders. The books keep their sums per chunk of the orders and the log, so a payment
// costs them one chunk; the first benchmark is the pass over everything they avoid.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/large_dataset.h"
#include "model/context.h"
#include "reduce/reduce.h"
#include "select/money.h"
#include "views/books_period.h"
#include "views/view_registry.h"

namespace ondaro::bench {
namespace {

const DatasetSize kLarge{10'000, 10};
constexpr Timestamp kClock{kGeneratedAt.ms() + kMsPerHour};

// A billed order in the billed stage, so that every payment moves the books.
std::string billedOrder(const AppState& state) {
  for (const Order& order : state.orders) {
    if (order.billing && !order.cancelled && order.stageId == "billed") return order.id;
  }
  return {};
}

void BM_BooksTotalsFullPass(benchmark::State& bench) {
  const StatePtr& state = largeState(kLarge);
  const PeriodBounds week = periodBounds(BooksPeriod::Week, kClock);
  for (auto _ : bench) benchmark::DoNotOptimize(booksTotals(*state, week.from, week.to));
  bench.SetLabel("booksTotals over every order, no memo");
}
BENCHMARK(BM_BooksTotalsFullPass)->Unit(benchmark::kMicrosecond);

// Each iteration records a payment and builds the view the screen draws, both timed.
void viewAfterEachChange(benchmark::State& bench, const char* view, const ViewParams& params,
                         const std::function<Action(int)>& change) {
  StatePtr state = largeState(kLarge);
  IdCounter ids;
  int round = 0;
  for (auto _ : bench) {
    Context ctx{kClock, ids};
    state = reduce(state, change(round++), ctx);
    benchmark::DoNotOptimize(buildView(view, *state, params, kClock));
  }
}

void BM_BooksAfterPayment(benchmark::State& bench) {
  const std::string orderId = billedOrder(*largeState(kLarge));
  viewAfterEachChange(bench, "books", {{"period", "Week"}, {"limit", 30}}, [&](int round) -> Action {
    return RecordPayment{orderId, 100 + round % 50, PaymentMethod::UPI, std::nullopt};
  });
  bench.SetLabel("payment reduced, then the books view");
}
BENCHMARK(BM_BooksAfterPayment)->Unit(benchmark::kMicrosecond);

void BM_BooksRedrawn(benchmark::State& bench) {
  const StatePtr& state = largeState(kLarge);
  for (auto _ : bench) benchmark::DoNotOptimize(buildView("books", *state, {{"period", "Week"}, {"limit", 30}}, kClock));
  bench.SetLabel("the books view of an unchanged state");
}
BENCHMARK(BM_BooksRedrawn)->Unit(benchmark::kMicrosecond);

// A payment on the first client's order: the orders list changes, the chips do not grow.
void BM_ClientsAfterPayment(benchmark::State& bench) {
  const AppState& state = *largeState(kLarge);
  std::string orderId;
  for (const Order& order : state.orders) {
    if (!order.cancelled && order.clientId == state.clients[0].id) orderId = order.id;
  }
  viewAfterEachChange(bench, "clients", {{"limit", 20}}, [&](int round) -> Action {
    return RecordPayment{orderId, 100 + round % 50, PaymentMethod::UPI, std::nullopt};
  });
  bench.SetLabel("payment reduced, then the first 20 clients");
}
BENCHMARK(BM_ClientsAfterPayment)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondaro::bench
