#include "reduce/decode_action.h"

namespace ondaro {

std::optional<Action> decodeAction(const nlohmann::ordered_json& json) {
  if (!json.is_object()) return std::nullopt;
  auto type = json.find("type");
  if (type == json.end() || !type->is_string()) return std::nullopt;
  if (*type == "RESET") {
    auto dataset = json.find("json");
    if (dataset == json.end()) return std::nullopt;
    return Reset{*dataset};
  }
  return std::nullopt;
}

}  // namespace ondaro
