#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ondaro {

// A screen's parameters are read with the same JSON type as datasets and actions, so
// the core carries one JSON parser.
using ViewParams = nlohmann::ordered_json;

// A screen's parameters as the page sends them. A parameter that is missing or of
// another type reads as empty, off or absent, so a broken request draws an empty view.
std::string textParam(const ViewParams& params, std::string_view name);
bool flagParam(const ViewParams& params, std::string_view name);
std::optional<std::size_t> countParam(const ViewParams& params, std::string_view name);
// A whole number of at least 0, as a count; nothing for anything else.
std::optional<std::size_t> countValue(const ViewParams& value);
// The texts of a list parameter; anything in it that is not a text is left out.
std::vector<std::string> textsParam(const ViewParams& params, std::string_view name);

}  // namespace ondaro
