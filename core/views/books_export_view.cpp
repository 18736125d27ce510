/*
 * Writes the export sheet: it settles the two dates, checks them as a range and counts the records
 * inside. Each date falls back on its own to the first or last day of the current month. The valid
 * flag, the problem and the summary all follow from one optional range, so a summary is written
 * only for a range that can be exported.
 */
#include "views/books_export_view.h"

#include <optional>
#include <string>

#include "export/books_csv.h"
#include "format/dates.h"
#include "time/calendar_date.h"
#include "views/books_period.h"

namespace ondaro {
namespace {

bool isDate(const std::string& text) { return parseCalendarDate(text).has_value(); }

std::string counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string summary(const AppState& state, PeriodBounds range) {
  const BooksRecords records = booksRecords(state, range);
  // The range ends at the midnight after its last day, so one millisecond less lands in that day:
  // an end of 1 February 00:00 is labelled 31 January.
  const Timestamp lastDay(range.to.ms() - 1);
  return counted(records.billed.size(), "order billed", "orders billed") + ", " +
         counted(records.payments.size(), "payment", "payments") + " and " +
         counted(records.expenses.size(), "expense", "expenses") + " from " + paperDateLabel(range.from) + " to " +
         paperDateLabel(lastDay) + ".";
}

}  // namespace

void booksExportView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now) {
  const std::string fromText = textParam(params, "fromText");
  const std::string toText = textParam(params, "toText");
  const PeriodBounds month = periodBounds(BooksPeriod::Month, now);
  const std::string from = isDate(fromText) ? fromText : isoDateLabel(month.from);
  const std::string to = isDate(toText) ? toText : isoDateLabel(Timestamp(month.to.ms() - 1));

  // Empty inputs are fine, since the month's dates stand in for them. A typed "abc" is also
  // replaced in the from field, but it still blocks the range, so the default is not taken for
  // what was typed.
  const bool typedRealDates = (fromText.empty() || isDate(fromText)) && (toText.empty() || isDate(toText));
  // Both dates are known to parse when dayRangeBounds runs, so no range can only mean that From
  // lies after To; the second message relies on this.
  const std::optional<PeriodBounds> range = typedRealDates ? dayRangeBounds(from, to) : std::nullopt;
  std::optional<std::string> problem;
  if (!typedRealDates) {
    problem = "Pick a real date.";
  } else if (!range) {
    problem = "Pick a From date on or before the To date.";
  }

  JsonObject(out)
      .field("title", "Export books (CSV)")
      .field("fromLabel", "From")
      .field("toLabel", "To")
      .field("from", from)
      .field("to", to)
      .field("valid", range.has_value())
      .field("problem", problem)
      .field("summary", range ? summary(state, *range) : std::string())
      .field("note", "Three CSV files — orders, payments and expenses — saved in your Documents folder.")
      .field("exportLabel", "Export");
}

}  // namespace ondaro
