#include "views/business_view.h"

namespace ondaro {

nlohmann::json businessView(const AppState& state, const nlohmann::json&, Timestamp) {
  return {{"name", state.business.name}, {"city", state.business.city}};
}

}  // namespace ondaro
