#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ondaro::sync {

// Standard base64 with padding, as the page's btoa writes it.
std::string base64Encode(std::string_view bytes);

// The bytes, or nothing for a text that is not canonical base64: a length that is not a
// multiple of four, a character outside the alphabet, padding anywhere but the end, or
// bits set after the last byte (so that every text decodes to one value and back).
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace ondaro::sync
