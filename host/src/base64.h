#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ondaro {

// The bytes that standard base64 text (RFC 4648, padded, no line breaks) stands for;
// nothing for text that is not exactly that.
std::optional<std::string> decode_base64(std::string_view text);

// `bytes` as standard base64 text, padded, without line breaks.
std::string encode_base64(std::string_view bytes);

}  // namespace ondaro
