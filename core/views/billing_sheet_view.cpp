/*
 * Writes the billing sheet of one order as JSON, reading the state and changing nothing in it.
 * Whether the order is billed, what is still due and which stage it stands in together decide the
 * labels and the suggested next step. The typed amount is parsed anew on each call, so the page
 * gets the number and whether it can be recorded from the same text.
 */
#include "views/billing_sheet_view.h"

#include <array>
#include <optional>
#include <string>

#include "format/dates.h"
#include "format/rupees.h"
#include "select/money.h"
#include "select/orders.h"
#include "select/stages.h"
#include "views/bidi_isolate.h"
#include "views/payment_status_stamp.h"
#include "views/route_paths.h"
#include "views/statement_line.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

constexpr std::array<PaymentMethod, 4> kMethods{PaymentMethod::UPI, PaymentMethod::Cash, PaymentMethod::Bank,
                                                PaymentMethod::Other};

// The reference is isolated because it is joined to the word before it, and right-to-left text in
// it could otherwise reorder the heading.
std::string heading(const Order& order) {
  if (!order.billing) return "Not yet billed";
  return "Bill " + (order.billing->billRef.empty() ? std::string("—") : isolated(order.billing->billRef));
}

// Client name and terms are isolated one by one, so neither can move the separators; without terms
// the line ends at the order code.
std::string metaLine(const AppState& state, const Order& order) {
  std::string line = isolated(clientName(state, order)) + " · " + orderCode(state, order);
  if (const auto terms = clientTerms(state, order)) line += " · " + isolated(*terms);
  return line;
}

// What the bill is for, then every payment against it.
void writeStatement(JsonWriter& out, const Order& order, Timestamp now) {
  // Once billed, the statement opens with the value stored in the bill, so a later change to the
  // order's own value does not alter it.
  const Paise charged = order.billing ? order.billing->billedValuePaise : order.valuePaise;
  JsonArray rows(out);
  JsonObject(rows.out()).field("text", order.title).field("amount", formatRupees(charged));
  for (const Payment& payment : order.payments) {
    const std::string text = std::string(paymentKind(order, payment)) + " · " + std::string(toText(payment.method)) +
                             " · " + dayLabel(payment.at, now);
    JsonObject(rows.out()).field("text", text).field("amount", paymentAmountText(payment.amountPaise));
  }
}

// A stage id that matches no stage counts as not paid, which leaves settling on offer.
bool inPaidStage(const AppState& state, const Order& order) {
  const Stage* stage = stageById(state, order.stageId);
  return stage && stage->lock == StageLock::Paid;
}

}  // namespace

void billingSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now) {
  const Order* found = orderById(state, textParam(params, "orderId"));
  JsonObject view(out);
  view.field("found", found != nullptr);
  if (!found) return;
  const Order& order = *found;

  const bool billed = order.billing.has_value();
  const Paise due = duePaise(order);
  // Settling is never automatic: a fully paid order waits for somebody to mark it paid.
  const bool settles = billed && due <= 0 && !inPaidStage(state, order);
  // Only an amount above zero turns canRecord on below; the parsed number is sent either way.
  const Paise typed = parseRupees(textParam(params, "amountText"));

  view.field("orderId", order.id).field("heading", heading(order));
  writePaymentStatusStamp(view.key("stamp"), order);
  view.field("meta", metaLine(state, order));
  writeStatement(view.key("statement"), order, now);
  // Settling is tested before paying. An order billed at 100000 paise and paid in full has a due
  // of 0, so primary is "settle"; once it stands in a paid stage, settles is false and primary
  // falls back to "pay". An unbilled order gets "bill", however much was advanced. The balance can
  // be negative after an overpayment.
  view.field("balance", formatRupees(due))
      .field("billed", billed)
      .field("billLabel", "Snapshot " + formatRupees(order.valuePaise) + " · Mark billed")
      .field("amountPlaceholder", billed ? "Amount ₹ · balance " + formatRupees(due) : std::string("Amount ₹"))
      .field("recordLabel", billed ? "Record payment" : "Record advance")
      .field("amountPaise", typed)
      .field("canRecord", typed > 0)
      .field("primary", settles ? "settle" : billed ? "pay" : "bill")
      .field("fullyReceived", settles);
  {
    JsonArray methods(view.key("methods"));
    for (PaymentMethod method : kMethods) methods.add(toText(method));
  }
  view.field("threadPath", orderPath(order.id));
  // Offered under the same condition that billPaperView needs to find a bill.
  view.field("billPdf", billed ? std::optional<std::string>("Bill as PDF") : std::nullopt);
}

}  // namespace ondaro
