#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ondaro {

// Equal but for the letter case of the letters `toUpper` knows.
bool sameIgnoringCase(std::string_view a, std::string_view b);

// In capitals, for the letters `sameIgnoringCase` folds: request ids.
std::string upperCased(std::string_view text);

// The text when it has at most `limit` characters, else its first `limit` characters
// followed by "…". Characters are Unicode code points, so a cut never splits one.
std::string shortened(std::string_view text, std::size_t limit);

}  // namespace ondaro
