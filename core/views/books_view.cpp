/*
 * Writes the books screen as one JSON object with its wording and money already formatted.
 * booksView turns the period param into time bounds around now; the toggle, the tiles, the
 * spending groups and their captions follow that period. The money-out rows and the log are read
 * from the whole state, so switching between week and month leaves them as they were. The helpers
 * each fill one value, on the writer that view.key hands them.
 */
#include "views/books_view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "format/dates.h"
#include "format/rupees.h"
#include "select/orders.h"
#include "views/audit_log_rows.h"
#include "views/bidi_isolate.h"
#include "views/books_money.h"
#include "views/books_period.h"
#include "views/more_rows.h"
#include "views/spending_by_team.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

// Fixed length asked of the log; the limit param acts on the money-out rows and not on this.
constexpr std::size_t kLogRows = 12;

void writeToggle(JsonWriter& out, BooksPeriod period) {
  JsonArray toggle(out);
  JsonObject(toggle.out()).field("period", "Week").field("on", period == BooksPeriod::Week);
  JsonObject(toggle.out()).field("period", "Month").field("on", period == BooksPeriod::Month);
}

void writeTile(JsonWriter& out, const char* label, Paise amount, const char* tone) {
  JsonObject(out).field("label", label).field("amount", formatRupees(amount)).field("tone", tone);
}

void writeTiles(JsonWriter& out, const BooksTotals& totals) {
  JsonArray tiles(out);
  writeTile(tiles.out(), "Billed", totals.billedPaise, "ink");
  writeTile(tiles.out(), "Collected", totals.receivedPaise, "ink");
  writeTile(tiles.out(), "Costs", totals.expensesPaise, "ink");
  // A net of exactly zero counts as "ok"; only a loss turns the tile to "alert".
  writeTile(tiles.out(), "Net", totals.netPaise, totals.netPaise < 0 ? "alert" : "ok");
}

// How full a group's bar is, in whole per cent of all spending. A period whose spending
// adds up to nothing divides by one instead; a negative group (a refund) shows empty.
int barPercent(Paise sum, Paise total) {
  // Groups are rounded one by one, so the bars need not add up to 100: three equal groups get 33
  // each.
  const double divisor = total == 0 ? 1.0 : static_cast<double>(total);
  const double percent = std::round(static_cast<double>(sum) * 100.0 / divisor);
  // Clamped while still a double, so the cast to int only sees 0 to 100. With groups of 120 and
  // -20 the total is 100, and the bars come out as 100 and 0.
  return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

void writeSpendingGroups(JsonWriter& out, const Spending& spending) {
  JsonArray groups(out);
  for (const SpendingGroup& group : spending.groups) {
    JsonObject(groups.out())
        .field("name", group.name)
        .field("amount", formatRupees(group.amountPaise))
        .field("percent", barPercent(group.amountPaise, spending.total.value()));
  }
}

// Expects an order that still has money out: once billed, any status but Partly reads as awaiting
// payment.
std::string outstandingMeta(const Order& order) {
  if (!order.billing) return "Work done — not billed yet";
  return paymentStatus(order) == PaymentStatus::Partly ? "Billed · part paid" : "Billed · awaiting payment";
}

// Needs outstanding.order to be set. The meta line and the button both turn on order.billing, so
// an unbilled order says so and offers "Mark billed".
void writeOutstandingRow(JsonWriter& out, const AppState& state, const OutstandingOrder& outstanding) {
  const Order& order = *outstanding.order;
  JsonObject(out)
      .field("orderId", order.id)
      .field("title", isolated(clientName(state, order)))
      .field("code", orderCode(state, order) + " · " + formatRupees(outstanding.amountPaise))
      .field("meta", outstandingMeta(order))
      .field("button", order.billing ? "Payment" : "Mark billed");
}

const char* logIcon(const LogEntry& entry) {
  switch (entry.kind) {
    case LogKind::Money: return "coins";
    case LogKind::Request: return "request";
    case LogKind::Broadcast: return "broadcast";
    case LogKind::Workflow: return "workflow";
    case LogKind::Business: return "business";
    case LogKind::Stage: break;
  }
  // Stage entries have no kind of their own for a cancellation, so the icon hangs on the stored
  // wording, case included: "Order cancelled — client postponed" gives "cancelled", "Moved to
  // Ready" gives "moved".
  return entry.text.find("cancelled") != std::string::npos ? "cancelled" : "moved";
}

// An entry with no order, or whose order is no longer found, keeps its plain text without code or
// client.
std::string logText(const AppState& state, const LogEntry& entry) {
  const Order* order = entry.orderId ? orderById(state, *entry.orderId) : nullptr;
  if (!order) return entry.text;
  return orderCode(state, *order) + " " + isolated(clientName(state, *order)) + " — " + entry.text;
}

void writeLogRows(JsonWriter& out, const AppState& state, Timestamp now) {
  JsonArray rows(out);
  for (const LogEntry* entry : newestLogEntries(state, kLogRows)) {
    JsonObject(rows.out())
        .field("icon", logIcon(*entry))
        .field("text", logText(state, *entry))
        .field("meta", isolated(entry->actor) + " · " + whenLabel(entry->at, now));
  }
}

}  // namespace

void booksView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now) {
  const BooksPeriod period = booksPeriodFrom(textParam(params, "period"));
  const PeriodBounds bounds = periodBounds(period, now);
  const bool week = period == BooksPeriod::Week;

  const Spending spending = periodSpending(state, bounds);
  std::optional<std::string> noSpending;
  // Asks whether there was any spending, not whether the total is zero, since expenses and refunds
  // can cancel out.
  if (!spending.any) noSpending = std::string("No expenses this ") + (week ? "week" : "month") + ".";

  const MoneyOut owed = moneyOut(state);
  // Cuts only the rows: the heading's total and moneyOutCount still cover the full list. The loop
  // below indexes orders up to this number, so it must not pass the list's size.
  const std::size_t shown = rowsShown(countParam(params, "limit"), owed.orders.size());

  JsonObject view(out);
  view.field("period", week ? "Week" : "Month");
  writeToggle(view.key("toggle"), period);
  // The month is named from the first bound because the end bound is already the next month's
  // first midnight.
  view.field("meta", week ? std::string("This week · Mon–Sun") : monthYearLabel(bounds.from));
  writeTiles(view.key("tiles"), periodTotals(state, bounds));
  writeSpendingGroups(view.key("groups"), spending);
  view.field("noSpending", noSpending);
  view.field("moneyOutHeading", "Money out there · " + formatRupees(owed.totalPaise));
  {
    // The block ends the array before the view takes its next field.
    JsonArray rows(view.key("moneyOut"));
    for (std::size_t i = 0; i < shown; ++i) writeOutstandingRow(rows.out(), state, owed.orders[i]);
  }
  view.field("moneyOutCount", owed.orders.size());
  writeMoreRowsLabel(view.key("moreMoneyOut"), shown, owed.orders.size());
  view.field("nothingOutstanding", owed.orders.empty() ? std::optional("Nothing outstanding.") : std::nullopt);
  writeLogRows(view.key("log"), state, now);
  view.field("exportLabel", "Export books (CSV)");
}

}  // namespace ondaro
