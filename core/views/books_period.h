#pragma once

#include <optional>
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

// The local days from one calendar date to another as a date picker writes them
// ("2027-01-01"), both included: from the first's midnight to the midnight after the
// last. Nothing when either is not a real date or the first comes after the last.
std::optional<PeriodBounds> dayRangeBounds(std::string_view firstDate, std::string_view lastDate);

}  // namespace ondaro
