/*
 * Writes an object with one text field: null when the failure param is empty, otherwise a warning
 * that ends in that param.
 */
#include "views/kept_status_view.h"

#include <string>

namespace ondaro {

void keptStatusView(JsonWriter& out, const AppState&, const ViewParams& params, Timestamp) {
  const std::string failure = textParam(params, "failure");
  JsonObject status(out);
  if (failure.empty()) {
    status.field("text", nullptr);
  } else {
    status.field("text", "Changes are not being saved: " + failure);
  }
}

}  // namespace ondaro
