#include "views/books_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "format/dates.h"
#include "format/rupees.h"
#include "select/orders.h"
#include "views/audit_log_rows.h"
#include "views/bidi_isolate.h"
#include "views/more_rows.h"
#include "views/books_money.h"
#include "views/books_period.h"
#include "views/spending_by_team.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

constexpr std::size_t kLogRows = 12;

nlohmann::json toggle(BooksPeriod period) {
  return nlohmann::json::array({{{"period", "Week"}, {"on", period == BooksPeriod::Week}},
                                {{"period", "Month"}, {"on", period == BooksPeriod::Month}}});
}

nlohmann::json tile(const char* label, Paise amount, const char* tone) {
  return {{"label", label}, {"amount", formatRupees(amount)}, {"tone", tone}};
}

nlohmann::json tiles(const BooksTotals& totals) {
  return nlohmann::json::array({tile("Billed", totals.billedPaise, "ink"), tile("Collected", totals.receivedPaise, "ink"),
                                tile("Costs", totals.expensesPaise, "ink"),
                                tile("Net", totals.netPaise, totals.netPaise < 0 ? "alert" : "ok")});
}

// How full a group's bar is, in whole per cent of all spending. A period whose spending
// adds up to nothing divides by one instead; a negative group (a refund) shows empty.
int barPercent(Paise sum, Paise total) {
  const double divisor = total == 0 ? 1.0 : static_cast<double>(total);
  const double percent = std::round(static_cast<double>(sum) * 100.0 / divisor);
  return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

nlohmann::json spendingGroups(const Spending& spending) {
  nlohmann::json groups = nlohmann::json::array();
  for (const SpendingGroup& group : spending.groups) {
    groups.push_back({{"name", group.name},
                      {"amount", formatRupees(group.amountPaise)},
                      {"percent", barPercent(group.amountPaise, spending.total.value())}});
  }
  return groups;
}

std::string outstandingMeta(const Order& order) {
  if (!order.billing) return "Work done — not billed yet";
  return paymentStatus(order) == PaymentStatus::Partly ? "Billed · part paid" : "Billed · awaiting payment";
}

nlohmann::json outstandingRow(const AppState& state, const OutstandingOrder& out) {
  const Order& order = *out.order;
  return {{"orderId", order.id},
          {"title", isolated(clientName(state, order))},
          {"code", orderCode(state, order) + " · " + formatRupees(out.amountPaise)},
          {"meta", outstandingMeta(order)},
          {"button", order.billing ? "Payment" : "Mark billed"}};
}

const char* logIcon(const LogEntry& entry) {
  switch (entry.kind) {
    case LogKind::Money: return "coins";
    case LogKind::Request: return "request";
    case LogKind::Broadcast: return "broadcast";
    case LogKind::Workflow: return "workflow";
    case LogKind::Stage: break;
  }
  return entry.text.find("cancelled") != std::string::npos ? "cancelled" : "moved";
}

std::string logText(const AppState& state, const LogEntry& entry) {
  const Order* order = entry.orderId ? orderById(state, *entry.orderId) : nullptr;
  if (!order) return entry.text;
  return orderCode(state, *order) + " " + isolated(clientName(state, *order)) + " — " + entry.text;
}

nlohmann::json logRows(const AppState& state, Timestamp now) {
  nlohmann::json rows = nlohmann::json::array();
  for (const LogEntry* entry : newestLogEntries(state, kLogRows)) {
    rows.push_back({{"icon", logIcon(*entry)},
                    {"text", logText(state, *entry)},
                    {"meta", isolated(entry->actor) + " · " + whenLabel(entry->at, now)}});
  }
  return rows;
}

}  // namespace

nlohmann::json booksView(const AppState& state, const nlohmann::json& params, Timestamp now) {
  const BooksPeriod period = booksPeriodFrom(textParam(params, "period"));
  const PeriodBounds bounds = periodBounds(period, now);
  const bool week = period == BooksPeriod::Week;

  const Spending spending = periodSpending(state, bounds);
  nlohmann::json noSpending;
  if (!spending.any) noSpending = std::string("No expenses this ") + (week ? "week" : "month") + ".";

  const MoneyOut out = moneyOut(state);
  const std::size_t shown = rowsShown(countParam(params, "limit"), out.orders.size());
  nlohmann::json outRows = nlohmann::json::array();
  for (std::size_t i = 0; i < shown; ++i) outRows.push_back(outstandingRow(state, out.orders[i]));

  return {{"period", week ? "Week" : "Month"},
          {"toggle", toggle(period)},
          {"meta", week ? std::string("This week · Mon–Sun") : monthYearLabel(bounds.from)},
          {"tiles", tiles(periodTotals(state, bounds))},
          {"groups", spendingGroups(spending)},
          {"noSpending", std::move(noSpending)},
          {"moneyOutHeading", "Money out there · " + formatRupees(out.totalPaise)},
          {"moneyOut", std::move(outRows)},
          {"moneyOutCount", out.orders.size()},
          {"moreMoneyOut", moreRowsLabel(shown, out.orders.size())},
          {"nothingOutstanding", out.orders.empty() ? nlohmann::json("Nothing outstanding.") : nlohmann::json()},
          {"log", logRows(state, now)}};
}

}  // namespace ondaro
