#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ondaro {

// Without the white space at either end.
std::string_view trimmed(std::string_view text);
bool isBlank(std::string_view text);

// Letter case goes for the Latin letters only; every other character is compared
// or kept as it is.
bool sameIgnoringCase(std::string_view a, std::string_view b);
std::string upperCased(std::string_view text);

// The text when it has at most `limit` characters, else its first `limit` characters
// followed by "…". Characters are Unicode code points, so a cut never splits one.
std::string shortened(std::string_view text, std::size_t limit);

}  // namespace ondaro
