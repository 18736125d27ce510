/*
 * Writes the business's stored name and city as one flat JSON object.
 */
#include "views/business_view.h"

namespace ondaro {

void businessView(JsonWriter& out, const AppState& state, const ViewParams&, Timestamp) {
  JsonObject(out).field("name", state.business.name).field("city", state.business.city);
}

}  // namespace ondaro
