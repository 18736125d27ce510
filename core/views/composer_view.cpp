#include "views/composer_view.h"

#include "views/code_points.h"
#include "views/view_params.h"

namespace ondaro {

nlohmann::json composerView(const AppState&, const nlohmann::json& params, Timestamp) {
  return {{"canSend", !isBlankTyped(textParam(params, "text"))}};
}

}  // namespace ondaro
