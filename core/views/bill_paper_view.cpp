/*
 * Writes the printable bill of one order as a JSON object and keeps no state between calls. The
 * order is looked up first; an unknown or unbilled one ends the object after found = false. The
 * helpers that read order.billing dereference it unchecked and rely on that early return. The
 * amount due is worked out once and feeds both the balance line and the overpaid text, so the two
 * agree.
 */
#include "views/bill_paper_view.h"

#include <optional>
#include <string>

#include "format/dates.h"
#include "format/rupees.h"
#include "select/money.h"
#include "select/orders.h"
#include "views/statement_line.h"

namespace ondaro {
namespace {

void writeFact(JsonWriter& out, const char* label, const std::string& value) {
  JsonObject(out).field("label", label).field("value", value);
}

void writeFacts(JsonWriter& out, const AppState& state, const Order& order) {
  const Billing& billing = *order.billing;
  JsonArray facts(out);
  writeFact(facts.out(), "Bill reference", billing.billRef.empty() ? std::string("—") : billing.billRef);
  writeFact(facts.out(), "Date billed", paperDateLabel(billing.billedAt));
  writeFact(facts.out(), "Order", orderCode(state, order));
}

void writeLine(JsonWriter& out, const std::string& text, const std::string& date, const std::string& amount) {
  JsonObject(out).field("text", text).field("date", date).field("amount", amount);
}

// The billed value opens the list without a date; the payments follow in the order the record
// holds them.
void writeLines(JsonWriter& out, const Order& order) {
  JsonArray lines(out);
  writeLine(lines.out(), order.title, "", formatRupees(order.billing->billedValuePaise));
  for (const Payment& payment : order.payments) {
    writeLine(lines.out(), std::string(paymentKind(order, payment)) + " · " + std::string(toText(payment.method)),
              paperDateLabel(payment.at), paymentAmountText(payment.amountPaise));
  }
}

// A due of zero and a negative one both read as paid in full with a zero amount; any excess is
// told by overpaid instead.
void writeBalance(JsonWriter& out, Paise due) {
  JsonObject balance(out);
  if (due > 0) {
    balance.field("text", "Balance due").field("amount", formatRupees(due));
  } else {
    balance.field("text", "Paid in full").field("amount", formatRupees(0));
  }
}

// Negating the due gives the excess as a positive amount: a due of -50000 paise is shown as 50000
// paise received too much.
std::optional<std::string> overpaid(Paise due) {
  if (due >= 0) return std::nullopt;
  return formatRupees(minusPaise(0, due)) + " received over the billed value";
}

}  // namespace

void billPaperView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const Order* found = orderById(state, textParam(params, "orderId"));
  JsonObject view(out);
  const bool billed = found && found->billing;
  view.field("found", billed);
  if (!billed) return;
  const Order& order = *found;
  const Client* client = clientById(state, order.clientId);
  const Paise due = duePaise(order);

  view.field("business", state.business.name).field("city", state.business.city).field("heading", "Bill");
  writeFacts(view.key("facts"), state, order);
  view.field("clientLabel", "Billed to")
      .field("client", clientName(state, order))
      .field("clientPhone", client ? client->phone : std::string())
      .field("terms", clientTerms(state, order));
  writeLines(view.key("lines"), order);
  writeBalance(view.key("balance"), due);
  view.field("over", overpaid(due)).field("footer", "Amounts in Indian rupees.");
  // The reference goes out as stored here, so it can be empty where the facts show a dash.
  JsonObject(view.key("fileParts"))
      .field("business", state.business.name)
      .field("code", orderCode(state, order))
      .field("billRef", order.billing->billRef);
}

}  // namespace ondaro
