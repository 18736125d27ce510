/*
 * Adds up the money billed, received and outstanding chunk by chunk, and keeps each chunk's result
 * in static memos between calls. Both public functions hand ChunkMemo::over a callback that works
 * out one chunk, then merge the summaries in list order. Whatever a summary depends on besides the
 * orders, namely the period bounds or the stages, must clear its memo when it changes. The memos
 * are shared by every caller, so calls must not overlap.
 */
#include "views/books_money.h"

#include <array>
#include <cstddef>

#include "select/stages.h"
#include "views/chunk_memo.h"
#include "views/spending_by_team.h"

namespace ondaro {
namespace {

struct OrderSums {
  PaiseSum billed;
  PaiseSum received;
};

// The billing is dereferenced unchecked, so the first callback may only be handed billed orders.
OrderSums sumsOver(const List<Order>& orders, std::size_t first, std::size_t count, PeriodBounds bounds) {
  OrderSums sums;
  for (std::size_t i = first; i < first + count; ++i) {
    inTheBooks(
        orders[i], bounds.from, bounds.to, [&](const Order& bill) { sums.billed.add(bill.billing->billedValuePaise); },
        [&](const Payment& payment) { sums.received.add(payment.amountPaise); });
  }
  return sums;
}

// One memo per period bounds; the screen switches between a week and a month.
struct TotalsMemo {
  PeriodBounds bounds;
  ChunkMemo<OrderSums> memo;
};

// A hit marks its slot as last used and a miss overwrites the other one. With a week in slot 0 and
// a month just used in slot 1, a new week takes slot 0 and the month's sums survive.
ChunkMemo<OrderSums>& totalsMemoFor(PeriodBounds bounds) {
  static std::array<TotalsMemo, 2> memos;
  static std::size_t lastUsed = 0;
  for (std::size_t i = 0; i < memos.size(); ++i) {
    if (memos[i].bounds == bounds) {
      lastUsed = i;
      return memos[i].memo;
    }
  }
  // Flipping between 0 and 1 works for exactly two slots.
  lastUsed = 1 - lastUsed;
  memos[lastUsed].bounds = bounds;
  // The kept sums belong to the old bounds and would otherwise be returned for the new ones.
  memos[lastUsed].memo.clear();
  return memos[lastUsed].memo;
}

// Cancelled orders, unknown stages and stages with any other lock, such as paid, are left out.
bool workDoneNotPaid(const AppState& state, const Order& order) {
  if (order.cancelled) return false;
  const Stage* stage = stageById(state, order.stageId);
  return stage && (stage->lock == StageLock::Delivered || stage->lock == StageLock::Billed);
}

struct OutstandingInChunk {
  std::vector<std::pair<std::size_t, Paise>> orders;  // position inside the chunk, amount
  PaiseSum total;
};

OutstandingInChunk outstandingOver(const AppState& state, std::size_t first, std::size_t count) {
  OutstandingInChunk found;
  for (std::size_t i = first; i < first + count; ++i) {
    const Order& order = state.orders[i];
    if (!workDoneNotPaid(state, order)) continue;
    const Paise amount = order.billing ? duePaise(order) : order.valuePaise;
    // The position is relative to the chunk, and moneyOut adds the chunk's start back: offset 3 in
    // a chunk starting at 200 is order 203.
    found.orders.emplace_back(i - first, amount);
    found.total.add(amount);
  }
  return found;
}

}  // namespace

BooksTotals periodTotals(const AppState& state, PeriodBounds bounds) {
  const List<Order>& orders = state.orders.records();
  OrderSums sums;
  for (const auto& part : totalsMemoFor(bounds).over(
           orders, [&](std::size_t first, std::size_t count) { return sumsOver(orders, first, count, bounds); })) {
    sums.billed.add(part.summary->billed);
    sums.received.add(part.summary->received);
  }
  return booksTotalsOf(sums.billed, sums.received, periodSpending(state, bounds).total);
}

MoneyOut moneyOut(const AppState& state) {
  // Which orders stand out depends on the stage locks as well as on the orders.
  static ChunkMemo<OutstandingInChunk> memo;
  static List<Stage> stagesSeen;
  if (!state.stages.sameAs(stagesSeen)) {
    memo.clear();
    // Keeping the list itself lets the next call tell whether the stages were replaced.
    stagesSeen = state.stages;
  }
  MoneyOut out;
  PaiseSum total;
  for (const auto& part : memo.over(state.orders.records(), [&](std::size_t first, std::size_t count) {
         return outstandingOver(state, first, count);
       })) {
    for (const auto& [offset, amount] : part.summary->orders) {
      // These pointers lead into the state's own orders, so the result must not outlive them.
      out.orders.push_back({&state.orders[part.first + offset], amount});
    }
    total.add(part.summary->total);
  }
  out.totalPaise = total.value();
  return out;
}

}  // namespace ondaro
