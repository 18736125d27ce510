#include "views/payment_status_stamp.h"

#include "select/money.h"

namespace ondaro {

nlohmann::json paymentStatusStamp(const Order& order) {
  switch (paymentStatus(order)) {
    case PaymentStatus::Unbilled:
      return {{"tone", "mute"}, {"text", "Not billed"}};
    case PaymentStatus::Unpaid:
      return {{"tone", "alert"}, {"text", "Awaiting payment"}};
    case PaymentStatus::Partly:
      return {{"tone", "due"}, {"text", "Part paid"}};
    case PaymentStatus::Paid:
      return {{"tone", "ok"}, {"text", "Paid"}};
  }
  return {{"tone", "mute"}, {"text", "Not billed"}};
}

}  // namespace ondaro
