#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ondaro {

// True for well-formed UTF-8: no stray or missing continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF.
bool is_utf8(std::string_view text);

// The code points of text that is well-formed UTF-8, as every text the JSON reader lets
// through is.
std::vector<std::uint32_t> code_points(std::string_view text);

void append_utf8(std::string& out, std::uint32_t point);

// C0 and C1 controls and DEL.
bool is_control(std::uint32_t point);
// White space as a text field's trim() sees it.
bool is_space(std::uint32_t point);

}  // namespace ondaro
