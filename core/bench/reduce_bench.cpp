// Every action applied to a business of 10,000 orders and 100,000 order messages.
// Each iteration starts from the same state, so every figure is one action's cost,
// including dropping the state it made.
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/large_dataset.h"
#include "load/initial_state.h"
#include "reduce/decode_action.h"
#include "reduce/reduce.h"
#include "reduce/shared_ops.h"
#include "select/money.h"
#include "select/stages.h"

namespace ondaro::bench {
namespace {

const DatasetSize kLarge{10'000, 10};
constexpr Timestamp kClock{kGeneratedAt.ms() + kMsPerHour};

// The last order in list order that passes the test: lookups go the whole way.
std::string lastOrder(const AppState& s, const std::function<bool(const Order&)>& test) {
  // The index is tested before it is lowered, so the body sees size - 1 down to 0, and an empty
  // list skips it; the unsigned value never wraps inside the body.
  for (std::size_t i = s.orders.size(); i-- > 0;) {
    if (test(s.orders[i])) return s.orders[i].id;
  }
  // No match gives an empty id; if the action built from it then changes nothing, runAction
  // reports the case instead of timing it.
  return {};
}

// The returned test keeps the pointer, not a copy of the text, so stageId must outlive it; the
// callers here pass string literals.
std::function<bool(const Order&)> liveIn(const char* stageId) {
  return [stageId](const Order& o) { return !o.cancelled && o.stageId == stageId; };
}

std::string lastRequest(const AppState& s, const std::function<bool(const Request&)>& test) {
  for (std::size_t i = s.requests.size(); i-- > 0;) {
    if (test(s.requests[i])) return s.requests[i].id;
  }
  return {};
}

std::vector<Id> allTeams(const AppState& s) {
  std::vector<Id> ids;
  for (const Team& team : s.teams) ids.push_back(team.id);
  return ids;
}

// Applies one action with a new id counter, for building states and for trying an action before it
// is timed. The state passed in is left as it was.
StatePtr applyOnce(const StatePtr& state, const Action& action) {
  IdCounter ids;
  Context ctx{kClock, ids};
  return reduce(state, action, ctx);
}

// The large state with a toast queued and a thread opened, for the persona actions.
const StatePtr& busyState() {
  // Built on the first call and kept, because the benchmark library may run a benchmark function
  // several times. SetSeen is applied to the result of Settle, so one state carries both changes.
  static const StatePtr busy = [] {
    const StatePtr& base = largeState(kLarge);
    // The order must still owe money, so that Settle has a balance to close.
    const Id unpaid = lastOrder(*base, [](const Order& o) { return o.stageId == "billed" && duePaise(o) > 0; });
    StatePtr state = applyOnce(base, Settle{unpaid});
    return applyOnce(state, SetSeen{"o:" + unpaid});
  }();
  return busy;
}

void runAction(benchmark::State& bench, const StatePtr& base, const Action& action) {
  IdCounter ids;
  // One untimed run checks that the action does something: the very same pointer back means no new
  // state was made. The error keeps the loop below from running, so a no-op is not reported as a
  // fast action. A refused action is timed only if the refusal itself yields a new state.
  if (applyOnce(base, action) == base) bench.SkipWithError("the action changes nothing");
  for (auto _ : bench) {
    Context ctx{kClock, ids};
    StatePtr next = reduce(base, action, ctx);
    benchmark::DoNotOptimize(next);
  }
}

// One row of the benchmark table. make is called with the state the case will run on, so the ids
// it looks up come from there, and before timing starts, so the lookup is not part of the figure.
struct ActionCase {
  const char* name;
  std::function<Action(const AppState&)> make;
  // True runs the case on busyState() in place of the plain large state.
  bool busy = false;
};

const std::vector<ActionCase> kCases{
    {"CreateOrder", [](const AppState&) -> Action {
       return CreateOrder{std::nullopt, "client 250", "Kesar kulfi — 80 pcs", 320000, kClock};
     }},
    {"CreateOrderNewClient", [](const AppState&) -> Action {
       return CreateOrder{std::nullopt, "Sharma Sweets", "Kesar kulfi — 80 pcs", 320000, kClock};
     }},
    {"MoveStageForward", [](const AppState& s) -> Action {
       return MoveStage{lastOrder(s, liveIn("w1")), "w2", std::nullopt, std::nullopt, std::nullopt};
     }},
    {"MoveStageBackReversingMoney", [](const AppState& s) -> Action {
       const Id id = lastOrder(s, [](const Order& o) { return o.stageId == "billed" && paidPaise(o) > 0; });
       return MoveStage{id, "w1", "recount", PaymentsChoice::Reverse, std::nullopt};
     }},
    {"MoveStageRefused", [](const AppState& s) -> Action {
       const Id id = lastOrder(s, [](const Order& o) { return o.stageId == "billed" && paidPaise(o) > 0; });
       // The same order and move as the case above, but with no choice for the money already paid:
       // that is the only difference between the two.
       return MoveStage{id, "w1", "recount", std::nullopt, std::nullopt};
     }},
    {"MarkBilled", [](const AppState& s) -> Action { return MarkBilled{lastOrder(s, liveIn("delivered")), "B-1"}; }},
    {"RecordPayment", [](const AppState& s) -> Action {
       return RecordPayment{lastOrder(s, liveIn("billed")), 50000, PaymentMethod::UPI, std::nullopt};
     }},
    {"Settle", [](const AppState& s) -> Action { return Settle{lastOrder(s, liveIn("paid"))}; }},
    {"CancelOrderReversingMoney", [](const AppState& s) -> Action {
       return CancelOrder{lastOrder(s, [](const Order& o) { return paidPaise(o) > 0; }), "called off",
                          PaymentsChoice::Reverse};
     }},
    {"SendMessage", [](const AppState& s) -> Action {
       return SendMessage{s.orders.back().id, MessageKind::Text, "Leaving in ten minutes"};
     }},
    {"AddRequest", [](const AppState& s) -> Action {
       return AddRequest{"Dry ice", "4 slabs", 64000, true, s.orders.back().id};
     }},
    {"ResolveRequest", [](const AppState& s) -> Action {
       return ResolveRequest{lastRequest(s, [](const Request& r) { return r.orderId.has_value(); }), true};
     }},
    {"RecordRequestExpense", [](const AppState& s) -> Action {
       return RecordRequestExpense{lastRequest(s, [](const Request& r) {
                                     // Approved, with an amount and not yet linked to an expense,
                                     // so there is one left to record.
                                     return r.status == RequestStatus::Approved && r.amountPaise && !r.expenseId;
                                   }),
                                   false};
     }},
    {"AddExpense", [](const AppState&) -> Action { return AddExpense{"Gas cylinder", 110000, "delivery"}; }},
    {"SendChannel", [](const AppState& s) -> Action { return SendChannel{s.teams.back().id, "Van is back"}; }},
    {"Broadcast", [](const AppState& s) -> Action {
       return BroadcastToTeams{"Holiday on Monday — the shop opens again on Tuesday at nine sharp", allTeams(s)};
     }},
    {"StageAdd", [](const AppState&) -> Action { return StageAdd{"New stage", "w1"}; }},
    {"StageRename", [](const AppState&) -> Action { return StageRename{"w1", "Churning"}; }},
    {"StageMove", [](const AppState&) -> Action { return StageMove{"w1", 1}; }},
    {"StageDelete", [](const AppState&) -> Action { return StageDelete{"spare"}; }},
    {"StageDeleteRefused", [](const AppState&) -> Action { return StageDelete{"w1"}; }},
    {"StageTeam", [](const AppState&) -> Action { return StageTeam{"w1", "delivery"}; }},
    {"SetViewer", [](const AppState&) -> Action { return SetViewer{"m2"}; }, true},
    {"SetSeen", [](const AppState& s) -> Action { return SetSeen{"o:" + s.orders.back().id}; }},
    {"DismissToast", [](const AppState&) -> Action { return DismissToast{}; }, true},
    {"BusinessRename", [](const AppState&) -> Action { return BusinessRename{"Matka Kulfi"}; }},
    // The owner wrote in nearly every thread: each of those lines takes the new name.
    {"OwnerRename", [](const AppState&) -> Action { return OwnerRename{"Meera Joshi"}; }},
    {"MemberRename", [](const AppState&) -> Action { return MemberRename{"m2", "Member Two"}; }},
    {"TeamAdd", [](const AppState&) -> Action { return TeamAdd{"Packing", AvatarColour::Sage}; }},
    {"TeamDeleteRefused", [](const AppState&) -> Action { return TeamDelete{"t1"}; }},
    {"MemberAdd", [](const AppState&) -> Action { return MemberAdd{"Priya", "Cook", "delivery"}; }},
    {"MemberTeam", [](const AppState&) -> Action { return MemberTeam{"m2", "delivery"}; }},
    {"MemberDelete", [](const AppState&) -> Action { return MemberDelete{"m3"}; }},
};

// The page's path: the action's JSON text parsed, decoded and applied.
void BM_DispatchJsonMoveStage(benchmark::State& bench) {
  // State and text are prepared outside the loop. The order and the move are those of
  // MoveStageForward, so the gap between the two figures is the cost of parsing and decoding.
  const StatePtr& base = largeState(kLarge);
  const std::string text = R"({"type": "MOVE_STAGE", "orderId": ")" + lastOrder(*base, liveIn("w1")) +
                           R"(", "toStageId": "w2"})";
  IdCounter ids;
  for (auto _ : bench) {
    // The text has to stay one that decodeAction accepts, because its optional result is
    // dereferenced below.
    auto action = decodeAction(nlohmann::ordered_json::parse(text));
    Context ctx{kClock, ids};
    StatePtr next = reduce(base, *action, ctx);
    benchmark::DoNotOptimize(next);
  }
}

// Opening the one thread not opened yet when every other order thread has been: the
// seen marks are copied whole, so this grows with the threads ever opened.
void BM_SetSeenAfterEveryOtherThread(benchmark::State& bench) {
  static const StatePtr opened = [] {
    AppState state = *largeState(kLarge);
    // Starts at 1, so 9,999 threads are marked and the first order's is left for the timed action
    // to open. with() returns new marks, so the result is assigned back; so many copies are worth
    // making only once, hence the static.
    for (std::size_t i = 1; i < state.orders.size(); ++i) state.seen = state.seen.with("o:" + state.orders[i].id, kGeneratedAt);
    return std::make_shared<const AppState>(std::move(state));
  }();
  runAction(bench, opened, SetSeen{"o:" + opened->orders.front().id});
}

void BM_GenerateLargeDataset(benchmark::State& bench) {
  for (auto _ : bench) {
    auto dataset = largeDataset(kLarge);
    benchmark::DoNotOptimize(dataset);
  }
}

void BM_LoadLargeDataset(benchmark::State& bench) {
  // Generated before the loop, so only buildInitialState is timed, from a JSON document and not
  // from text. largeState would not do here: it keeps the state it built, so later iterations
  // would measure a lookup.
  const auto dataset = largeDataset(kLarge);
  for (auto _ : bench) {
    auto state = buildInitialState(dataset, kGeneratedAt);
    benchmark::DoNotOptimize(state);
  }
}

// The flag exists for its initialiser, which registers the benchmarks before main starts to run
// them. It must stay below kCases: these objects are initialised in the order they are defined,
// and the loop reads the finished table.
const bool kRegistered = [] {
  for (const ActionCase& c : kCases) {
    benchmark::RegisterBenchmark(("BM_Reduce/" + std::string(c.name)).c_str(),
                                 [c](benchmark::State& bench) {
                                   // The state is chosen when the benchmark runs, so registering
                                   // builds neither state and a filtered run builds only what it
                                   // needs.
                                   const StatePtr& base = c.busy ? busyState() : largeState(kLarge);
                                   runAction(bench, base, c.make(*base));
                                 })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("BM_Reduce/DispatchJsonMoveStage", BM_DispatchJsonMoveStage)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_Reduce/SetSeenAfterEveryOtherThread", BM_SetSeenAfterEveryOtherThread)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_GenerateLargeDataset", BM_GenerateLargeDataset)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_LoadLargeDataset", BM_LoadLargeDataset)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace ondaro::bench
