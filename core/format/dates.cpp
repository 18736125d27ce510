/*
 * Turns an instant into the English text shown for it, in the machine's local time. The absolute
 * labels check showable, convert with toLocal and pick names out of fixed tables, and an instant
 * that fails the check becomes a dash. The relative labels build on them: whenLabel asks dayLabel,
 * which falls back to shortDateLabel.
 */
#include "format/dates.h"

#include <array>
#include <string_view>

#include "time/calendar_date.h"
#include "time/local_time.h"

namespace ondaro {
namespace {

// Written out here: the WebAssembly C library carries no India English locale data.
constexpr std::array<std::string_view, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};
// A table of its own because September shortens to four letters, which cutting the full names to
// three would not give.
constexpr std::array<std::string_view, 12> kShortMonths{"Jan", "Feb", "Mar",  "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};

constexpr std::string_view kUnreadable = "—";

// A hundred million days either side of the epoch, as far as any date is shown.
constexpr std::int64_t kLatestMs = 8'640'000'000'000'000;

bool showable(Timestamp t) { return t.valid() && t.ms() >= -kLatestMs && t.ms() <= kLatestMs; }

}  // namespace

std::string shortDateLabel(Timestamp t) {
  if (!showable(t)) return std::string(kUnreadable);
  const CivilTime local = toLocal(t.ms());
  return std::to_string(local.day) + " " + std::string(kShortMonths[local.month - 1]);
}

std::string paperDateLabel(Timestamp t) {
  if (!showable(t)) return std::string(kUnreadable);
  return shortDateLabel(t) + " " + std::to_string(toLocal(t.ms()).year);
}

std::string isoDateLabel(Timestamp t) {
  if (!showable(t)) return std::string(kUnreadable);
  return calendarDateText(toLocal(t.ms()));
}

std::string monthYearLabel(Timestamp t) {
  if (!showable(t)) return std::string(kUnreadable);
  const CivilTime local = toLocal(t.ms());
  return std::string(kMonths[local.month - 1]) + " " + std::to_string(local.year);
}

std::string fullDateLabel(Timestamp t) {
  if (!showable(t)) return std::string(kUnreadable);
  const CivilTime local = toLocal(t.ms());
  std::string label(kWeekdays[local.weekday]);
  label += ", ";
  label += std::to_string(local.day);
  label += ' ';
  label += kMonths[local.month - 1];
  label += ' ';
  label += std::to_string(local.year);
  return label;
}

std::string weekdayLabel(Timestamp t) {
  if (!showable(t)) return std::string(kUnreadable);
  return std::string(kWeekdays[toLocal(t.ms()).weekday]);
}

std::string dayLabel(Timestamp t, Timestamp reference) {
  // An unreadable t becomes the dash inside shortDateLabel; an unreadable reference only costs the
  // relative wording, and t still shows as its date.
  if (!showable(t) || !showable(reference)) return shortDateLabel(t);
  // Subtracting day numbers makes 11:59 pm seen from 12:01 am, two minutes later, give -1 and read
  // as Yesterday.
  switch (localDayNumber(t.ms()) - localDayNumber(reference.ms())) {
    case 0: return "Today";
    case 1: return "Tomorrow";
    case -1: return "Yesterday";
    default: return shortDateLabel(t);
  }
}

std::string timeLabel(Timestamp t) {
  if (!showable(t)) return std::string(kUnreadable);
  const CivilTime local = toLocal(t.ms());
  // Hours 0 and 12 both leave remainder 0 and read as 12: 0:05 is 12:05 am, 13:05 is 1:05 pm.
  const int hour = local.hour % 12 == 0 ? 12 : local.hour % 12;
  std::string label = std::to_string(hour) + ":";
  if (local.minute < 10) label += '0';
  label += std::to_string(local.minute);
  label += local.hour < 12 ? " am" : " pm";
  return label;
}

std::string whenLabel(Timestamp t, Timestamp reference) {
  const std::string day = dayLabel(t, reference);
  // Depends on the exact word dayLabel returns for a difference of 0; if the two stop matching,
  // today's times no longer show.
  return day == "Today" ? timeLabel(t) : day;
}

}  // namespace ondaro
