#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace ondaro {

// The JSON value a text holds, or why not: "<subject> nests more than N levels deep"
// when it nests deeper than `deepest` (checked before parsing, which would overflow the
// stack), else the parser's message without its library tag ("parse error at …").
std::variant<nlohmann::ordered_json, std::string> parseJsonText(std::string_view text, std::size_t deepest,
                                                                std::string_view subject);

// The parser's message without its library tag: "[json.exception.parse_error.101] parse
// error at …" reads "parse error at …".
std::string parserMessage(const nlohmann::ordered_json::exception& error);

}  // namespace ondaro
