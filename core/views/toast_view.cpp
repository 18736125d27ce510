#include "views/toast_view.h"

namespace ondaro {

nlohmann::json toastView(const AppState& state, const nlohmann::json&, Timestamp) {
  if (state.toasts.empty()) return {{"text", nullptr}};
  return {{"text", state.toasts.front().text + " ✕"}};
}

}  // namespace ondaro
