/*
 * Draws each wait from half the ceiling up to it, then doubles the ceiling: 250-500 ms, 500-1000
 * ms.
 */
#include "backoff.h"

#include <algorithm>

namespace ondaro {

std::chrono::milliseconds Backoff::next() {
    const auto ceiling = ceiling_.count();
    std::uniform_int_distribution<long long> draw(ceiling / 2, ceiling);
    ceiling_ = std::min(ceiling_ * 2, kLongest);
    return std::chrono::milliseconds(draw(random_));
}

}  // namespace ondaro
