#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ondaro {

// How deeply a dataset may nest arrays and objects; it needs five levels. Copying,
// comparing and writing JSON go one call deeper a level, and so does parsing, which
// copies what it has read of an object when the object grows: a text nested many
// thousands deep would overflow the stack.
inline constexpr std::size_t kDeepestNesting = 100;

// Whether arrays and objects sit more than `levels` inside one another (`[]` is one
// level, `[[]]` two). Neither walk recurses, so any depth can be asked about; the text
// is read without being parsed, for a text that parses.
bool nestedDeeperThan(const nlohmann::ordered_json& value, std::size_t levels);
bool textNestedDeeperThan(std::string_view json, std::size_t levels);

}  // namespace ondaro
