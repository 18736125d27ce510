/*
 * Words a payment for a statement: its kind, judged by when it arrived, and its amount behind a
 * minus sign.
 */
#include "views/statement_line.h"

#include "format/rupees.h"

namespace ondaro {

const char* paymentKind(const Order& order, const Payment& payment) {
  // Without a billing, each payment counts as an advance.
  const bool afterBilling = order.billing && payment.at >= order.billing->billedAt;
  return afterBilling ? "Payment" : "Advance";
}

std::string paymentAmountText(Paise amountPaise) { return "− " + formatRupees(amountPaise); }

}  // namespace ondaro
