#pragma once

#include <variant>

#include <nlohmann/json.hpp>

namespace ondaro {

struct Reset {
  nlohmann::ordered_json json;
};

using Action = std::variant<Reset>;

}  // namespace ondaro
