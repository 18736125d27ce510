#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace ondaro {

// The JSON parser's message without its library tag: "[json.exception.parse_error.101]
// parse error at …" reads "parse error at …".
std::string parserMessage(const nlohmann::ordered_json::exception& error);

}  // namespace ondaro
