#pragma once

#include <string>
#include <string_view>

#include "model/records.h"

namespace ondaro {

// "₹12,000": whole rupees, a half rounding towards +∞, Indian digit grouping.
std::string formatRupees(Paise paise);

// The largest amount a typed text can stand for: the largest whole number that the
// page's JavaScript holds exactly. Larger amounts are clamped to it, keeping the sign.
inline constexpr Paise kMaxTypedPaise = 9'007'199'254'740'991;

// The paise a typed amount stands for: the longest leading decimal number (sign,
// fraction and exponent allowed) times 100, a half rounding towards +∞; 0 when no
// number can be read.
Paise parseRupees(std::string_view text);

}  // namespace ondaro
