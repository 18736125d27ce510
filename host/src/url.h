#pragma once

#include <string>
#include <string_view>

namespace ondaro {

// "%2e%2E" becomes ".."; a "%" not followed by two hex digits is kept as it is.
std::string percent_decode(std::string_view text);

// Every byte but letters, digits and "-._~" as %XX: safe inside a query value.
std::string percent_encode(std::string_view text);

// "scheme://host[:port]" in lower case; empty for addresses without an authority (about:, data:).
std::string origin_of(std::string_view uri);

}  // namespace ondaro
