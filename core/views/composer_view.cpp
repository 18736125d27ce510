/*
 * Answers by negating isBlankTyped on the typed text, reading neither the state nor the time.
 */
#include "views/composer_view.h"

#include "format/code_points.h"
#include "views/view_params.h"

namespace ondaro {

void composerView(JsonWriter& out, const AppState&, const ViewParams& params, Timestamp) {
  JsonObject(out).field("canSend", !isBlankTyped(textParam(params, "text")));
}

}  // namespace ondaro
