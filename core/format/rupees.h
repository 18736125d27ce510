#pragma once

#include <string>
#include <string_view>

#include "model/records.h"

namespace ondaro {

// "₹12,000": whole rupees, a half rounding towards +∞, Indian digit grouping.
std::string formatRupees(Paise paise);

// The paise a typed amount stands for: the longest leading decimal number (sign,
// fraction and exponent allowed) times 100, a half rounding towards +∞; 0 when no
// number can be read.
Paise parseRupees(std::string_view text);

}  // namespace ondaro
