/*
 * Draws a month grid and the list of one chosen day from the same table of due orders. The chosen
 * day picks the month, dueInMonth sorts that month's live orders into days with their risk, and
 * monthDue remembers the result under a key of its inputs. The grid and the list then read that
 * table, so the dots and the rows agree. Day numbers from daysFromCivil serve for comparing days,
 * and local timestamps for the month's bounds.
 */
#include "views/order_calendar_view.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/dates.h"
#include "select/last_result.h"
#include "select/orders.h"
#include "select/stages.h"
#include "time/calendar_date.h"
#include "views/order_facts.h"
#include "views/risk_level.h"
#include "views/route_paths.h"
#include "views/stage_stamp.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

// The position is an index into state.orders, so an entry is meaningful only with the order list
// it was built from.
struct DueOrder {
  std::uint32_t position;
  RiskLevel risk;
};

// The live orders due on each day of one month (index 0 is the 1st), in list order.
using MonthDue = std::vector<std::vector<DueOrder>>;

// These are the inputs the remembered month is taken to depend on. Today is among them because
// risk is judged against it, so a new day gives a new key even when no order changed. An input
// that dueInMonth starts to read must be added here and to the comparison, or old results are
// reused.
struct MonthKey {
  List<Order> orders;
  List<Request> requests;
  List<Stage> stages;
  std::string ownerName;
  std::int64_t today;
  std::int64_t monthStart;
  bool operator==(const MonthKey& other) const {
    return orders.sameAs(other.orders) && requests.sameAs(other.requests) && stages.sameAs(other.stages) &&
           ownerName == other.ownerName && today == other.today && monthStart == other.monthStart;
  }
};

CivilTime firstOfMonth(int year, int month) { return calendarDay(year, month, 1); }

// The length is the distance between two firsts of the month: 1 March 2024 less 1 February 2024 is
// 29. December takes the first of January in the next year.
int daysInMonth(int year, int month) {
  const int nextYear = month == 12 ? year + 1 : year;
  const int nextMonth = month == 12 ? 1 : month + 1;
  return static_cast<int>(daysFromCivil(nextYear, nextMonth, 1) - daysFromCivil(year, month, 1));
}

MonthDue dueInMonth(const AppState& state, std::int64_t today, const CivilTime& month) {
  MonthDue days(static_cast<std::size_t>(daysInMonth(month.year, month.month)));
  const std::int64_t firstDay = daysFromCivil(month.year, month.month, 1);
  const std::int64_t start = fromLocal(month);
  // The end is the first moment of the next month and is itself excluded. The remainder turns
  // month 12 into 1 and month 11 into 12, and the year moves on for December alone.
  const std::int64_t end = fromLocal(firstOfMonth(month.month == 12 ? month.year + 1 : month.year, month.month % 12 + 1));
  const RiskJudge judge(state, today);
  const auto& facts = orderFacts(state);
  for (std::uint32_t i = 0; i < state.orders.size(); ++i) {
    const Order& order = state.orders[i];
    // Validity is tested before the milliseconds are compared, so an order without a valid due
    // date is skipped and lands on no day.
    if (order.cancelled || !order.due.valid() || order.due.ms() < start || order.due.ms() >= end) continue;
    // The facts are read at the same index as the order. If firstDay is 20000, a dueDay of 20004
    // gives index 4, the 5th. A negative difference becomes a huge unsigned number, which the size
    // test below rejects.
    const auto day = static_cast<std::size_t>(facts[i].dueDay - firstDay);
    if (day < days.size()) days[day].push_back({i, judge.of(i)});
  }
  return days;
}

const MonthDue& monthDue(const AppState& state, std::int64_t today, const CivilTime& month) {
  // Being static, this outlives the call, which lets the function return a reference to the table.
  static LastResult<MonthKey, MonthDue> last;
  const MonthKey key{state.orders.records(), state.requests, state.stages, state.business.ownerName, today,
                     fromLocal(month)};
  return last.get(key, [&] { return dueInMonth(state, today, month); });
}

void writeLegend(JsonWriter& out) {
  JsonArray levels(out);
  for (const RiskLook& look : kRiskLooks) JsonObject(levels.out()).field("key", look.key).field("label", look.label);
}

void writeDayButton(JsonWriter& out, const CivilTime& date, const std::vector<DueOrder>& due, bool isToday,
                    bool selected) {
  // The spoken count is added only for a day with orders: " — 1 order due" or " — 3 orders due".
  std::string label = fullDateLabel(Timestamp(fromLocal(date)));
  if (!due.empty()) {
    label += " — ";
    label += std::to_string(due.size());
    label += due.size() == 1 ? " order due" : " orders due";
  }
  JsonObject button(out);
  button.field("day", date.day)
      .field("date", calendarDateText(date))
      .field("label", label)
      .field("has", !due.empty())
      .field("today", isToday)
      .field("sel", selected)
      .field("more", due.size() > kDotsPerDay ? due.size() - kDotsPerDay : 0);
  JsonArray dots(button.key("dots"));
  // Dots follow list order, not risk. A day with 8 orders shows the first 6 dots and has a more of
  // 2; a day with 4 shows 4 and has a more of 0.
  for (std::size_t i = 0; i < std::min(due.size(), kDotsPerDay); ++i) dots.add(riskLook(due[i].risk).key);
}

void writeDayRow(JsonWriter& out, const AppState& state, const DueOrder& due) {
  // The order is read from the current state by position, while the risk shown is the one stored
  // when the month was built.
  const Order& order = state.orders[due.position];
  const RiskLook& look = riskLook(due.risk);
  std::string code = orderCode(state, order);
  code += " · ";
  code += look.label;
  JsonObject row(out);
  row.field("id", order.id)
      .field("path", orderPath(order.id))
      .field("risk", look.key)
      .field("name", clientName(state, order))
      .field("code", code)
      .field("meta", order.title);
  writeStageStamp(row.key("stamp"), stageById(state, order.stageId));
}

}  // namespace

void orderCalendarView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now) {
  const CivilTime todayLocal = toLocal(now.ms());
  const std::int64_t today = daysFromCivil(todayLocal.year, todayLocal.month, todayLocal.day);
  // An absent or unreadable day becomes today, so the month drawn is then the current one.
  const CivilTime selected = parseCalendarDate(textParam(params, "day"))
                                 .value_or(calendarDay(todayLocal.year, todayLocal.month, todayLocal.day));
  const std::int64_t selectedDay = daysFromCivil(selected.year, selected.month, selected.day);
  const CivilTime month = firstOfMonth(selected.year, selected.month);
  const MonthDue& due = monthDue(state, today, month);
  // The table has one entry per day of the month, so a real calendar date less one is in range;
  // the 1st is at index 0.
  const auto& dueThatDay = due[static_cast<std::size_t>(selected.day - 1)];
  const std::size_t shown = std::min(countParam(params, "limit").value_or(kCalendarRows), dueThatDay.size());
  std::string listTitle = shortDateLabel(Timestamp(fromLocal(selected)));
  // Day numbers are compared, so the time of day plays no part.
  if (selectedDay == today) listTitle += " · Today";

  JsonObject calendar(out);
  calendar.field("month", monthYearLabel(Timestamp(fromLocal(month)))).field("selected", calendarDateText(selected));
  writeLegend(calendar.key("legend"));
  {
    JsonArray weekdays(calendar.key("weekdays"));
    for (const char* initial : {"M", "T", "W", "T", "F", "S", "S"}) weekdays.add(initial);
  }
  // With Sunday as 0, a month that starts on a Wednesday (3) gets (3 + 6) % 7 = 2 blanks, and one
  // that starts on a Sunday gets 6.
  calendar.field("blanks", (month.weekday + 6) % 7);  // Monday first
  {
    JsonArray days(calendar.key("days"));
    const std::int64_t firstDay = daysFromCivil(month.year, month.month, 1);
    // The size of the table is the number of days in the month, so this draws one button per day,
    // including days with nothing due.
    for (std::size_t i = 0; i < due.size(); ++i) {
      CivilTime date = month;
      date.day = static_cast<int>(i) + 1;
      const std::int64_t number = firstDay + static_cast<std::int64_t>(i);
      writeDayButton(days.out(), date, due[i], number == today, number == selectedDay);
    }
  }
  calendar.field("listTitle", listTitle);
  {
    JsonArray rows(calendar.key("rows"));
    // The limit shortens these rows alone; the day's button above still counts the orders left
    // out.
    for (std::size_t i = 0; i < shown; ++i) writeDayRow(rows.out(), state, dueThatDay[i]);
  }
  calendar.field("more", shown < dueThatDay.size())
      .field("empty", dueThatDay.empty() ? std::optional("Nothing due this day.") : std::nullopt);
}

}  // namespace ondaro
