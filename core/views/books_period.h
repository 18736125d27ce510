#pragma once

#include <string_view>

#include "model/timestamp.h"

namespace ondaro {

enum class BooksPeriod { Week, Month };

// Half-open local-time bounds: from is inside the period, to is not.
struct PeriodBounds {
  Timestamp from;
  Timestamp to;

  friend bool operator==(const PeriodBounds&, const PeriodBounds&) = default;
};

// "Month" reads as the month; anything else as the week, where the books start.
BooksPeriod booksPeriodFrom(std::string_view text);

// The local week (Monday midnight to the next Monday's) or calendar month holding now.
PeriodBounds periodBounds(BooksPeriod period, Timestamp now);

}  // namespace ondaro
