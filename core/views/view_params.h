#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ondaro {

// A screen's parameters as the page sends them. A parameter that is missing or of
// another type reads as empty, off or absent, so a broken request draws an empty view.
std::string textParam(const nlohmann::json& params, std::string_view name);
bool flagParam(const nlohmann::json& params, std::string_view name);
std::optional<std::size_t> countParam(const nlohmann::json& params, std::string_view name);
// A whole number of at least 0, as a count; nothing for anything else.
std::optional<std::size_t> countValue(const nlohmann::json& value);
// The texts of a list parameter; anything in it that is not a text is left out.
std::vector<std::string> textsParam(const nlohmann::json& params, std::string_view name);

}  // namespace ondaro
