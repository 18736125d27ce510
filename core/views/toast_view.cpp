/*
 * Writes the front toast's text with a close mark after it, leaving the queue unchanged.
 */
#include "views/toast_view.h"

namespace ondaro {

void toastView(JsonWriter& out, const AppState& state, const ViewParams&, Timestamp) {
  JsonObject toast(out);
  if (state.toasts.empty()) {
    toast.field("text", nullptr);
  } else {
    toast.field("text", state.toasts.front().text + " ✕");
  }
}

}  // namespace ondaro
