#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The calendar: the month of the chosen day as a Monday-first grid, each day with a dot
// per live order due on it in the colour of its risk, and the orders due on the chosen
// day. Today comes from the clock at each draw. Params: day ("YYYY-MM-DD"; today when
// absent or not a date), limit (the day list's rows to draw, kCalendarRows when absent).
void orderCalendarView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

inline constexpr std::size_t kCalendarRows = 60;
// A day button has room for one row of dots; the rest of the day's orders are counted.
inline constexpr std::size_t kDotsPerDay = 6;

}  // namespace ondaro
