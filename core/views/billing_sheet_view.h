#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The billing sheet of one order: its statement against the bill and what may be done
// next. Params: orderId; amountText, the rupees typed in the payment form.
void billingSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
