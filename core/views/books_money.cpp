#include "views/books_money.h"

#include <array>
#include <cstddef>

#include "select/stages.h"
#include "views/chunk_memo.h"
#include "views/spending_by_team.h"

namespace ondaro {
namespace {

struct OrderSums {
  Paise billedPaise = 0;
  Paise receivedPaise = 0;
};

OrderSums sumsOver(const List<Order>& orders, std::size_t first, std::size_t count, PeriodBounds bounds) {
  OrderSums sums;
  for (std::size_t i = first; i < first + count; ++i) {
    const Order& order = orders[i];
    if (order.billing && inPeriod(order.billing->billedAt, bounds.from, bounds.to)) {
      sums.billedPaise = plusPaise(sums.billedPaise, order.billing->billedValuePaise);
    }
    for (const Payment& payment : order.payments) {
      if (inPeriod(payment.at, bounds.from, bounds.to)) sums.receivedPaise = plusPaise(sums.receivedPaise, payment.amountPaise);
    }
  }
  return sums;
}

// One memo per period bounds; the screen switches between a week and a month.
struct TotalsMemo {
  PeriodBounds bounds;
  ChunkMemo<OrderSums> memo;
};

ChunkMemo<OrderSums>& totalsMemoFor(PeriodBounds bounds) {
  static std::array<TotalsMemo, 2> memos;
  static std::size_t lastUsed = 0;
  for (std::size_t i = 0; i < memos.size(); ++i) {
    if (memos[i].bounds == bounds) {
      lastUsed = i;
      return memos[i].memo;
    }
  }
  lastUsed = 1 - lastUsed;
  memos[lastUsed].bounds = bounds;
  memos[lastUsed].memo.clear();
  return memos[lastUsed].memo;
}

bool workDoneNotPaid(const AppState& state, const Order& order) {
  if (order.cancelled) return false;
  const Stage* stage = stageById(state, order.stageId);
  return stage && (stage->lock == StageLock::Delivered || stage->lock == StageLock::Billed);
}

struct OutstandingInChunk {
  std::vector<std::pair<std::size_t, Paise>> orders;  // position inside the chunk, amount
  Paise totalPaise = 0;
};

OutstandingInChunk outstandingOver(const AppState& state, std::size_t first, std::size_t count) {
  OutstandingInChunk found;
  for (std::size_t i = first; i < first + count; ++i) {
    const Order& order = state.orders[i];
    if (!workDoneNotPaid(state, order)) continue;
    const Paise amount = order.billing ? duePaise(order) : order.valuePaise;
    found.orders.emplace_back(i - first, amount);
    found.totalPaise = plusPaise(found.totalPaise, amount);
  }
  return found;
}

}  // namespace

BooksTotals periodTotals(const AppState& state, PeriodBounds bounds) {
  const List<Order>& orders = state.orders.records();
  BooksTotals totals;
  for (const auto& part : totalsMemoFor(bounds).over(
           orders, [&](std::size_t first, std::size_t count) { return sumsOver(orders, first, count, bounds); })) {
    totals.billedPaise = plusPaise(totals.billedPaise, part.summary->billedPaise);
    totals.receivedPaise = plusPaise(totals.receivedPaise, part.summary->receivedPaise);
  }
  totals.expensesPaise = periodSpending(state, bounds).totalPaise;
  totals.netPaise = minusPaise(totals.receivedPaise, totals.expensesPaise);
  return totals;
}

MoneyOut moneyOut(const AppState& state) {
  // Which orders stand out depends on the stage locks as well as on the orders.
  static ChunkMemo<OutstandingInChunk> memo;
  static List<Stage> stagesSeen;
  if (!state.stages.sameAs(stagesSeen)) {
    memo.clear();
    stagesSeen = state.stages;
  }
  MoneyOut out;
  for (const auto& part : memo.over(state.orders.records(), [&](std::size_t first, std::size_t count) {
         return outstandingOver(state, first, count);
       })) {
    for (const auto& [offset, amount] : part.summary->orders) {
      out.orders.push_back({&state.orders[part.first + offset], amount});
    }
    out.totalPaise = plusPaise(out.totalPaise, part.summary->totalPaise);
  }
  return out;
}

}  // namespace ondaro
