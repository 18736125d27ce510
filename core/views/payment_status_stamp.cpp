/*
 * Maps an order's payment status to a fixed tone and text and writes the pair as a JSON object.
 */
#include "views/payment_status_stamp.h"

#include <string_view>

#include "select/money.h"

namespace ondaro {
namespace {

struct Stamp {
  std::string_view tone;
  std::string_view text;
};

Stamp stampFor(PaymentStatus status) {
  switch (status) {
    case PaymentStatus::Unbilled:
      return {"mute", "Not billed"};
    case PaymentStatus::Unpaid:
      return {"alert", "Awaiting payment"};
    case PaymentStatus::Partly:
      return {"due", "Part paid"};
    case PaymentStatus::Paid:
      return {"ok", "Paid"};
  }
  // Reached only by a value outside the four cases; leaving out a default lets compilers warn when
  // a status is added.
  return {"mute", "Not billed"};
}

}  // namespace

void writePaymentStatusStamp(JsonWriter& out, const Order& order) {
  const Stamp stamp = stampFor(paymentStatus(order));
  JsonObject(out).field("tone", stamp.tone).field("text", stamp.text);
}

}  // namespace ondaro
