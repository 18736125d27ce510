/*
 * Turns two typed dates into a range of local days and writes the three CSV texts for it, together
 * with the dates as they were given.
 */
#include "views/books_csv_view.h"

#include <optional>
#include <string>

#include "export/books_csv.h"
#include "views/books_period.h"

namespace ondaro {

void booksCsvView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const std::string from = textParam(params, "from");
  const std::string to = textParam(params, "to");
  const std::optional<PeriodBounds> range = dayRangeBounds(from, to);
  JsonObject view(out);
  view.field("ok", range.has_value());
  // Stopping here leaves ok = false as the only field and keeps booksCsv from running without a
  // range.
  if (!range) return;
  const BooksCsv files = booksCsv(state, *range);
  view.field("business", state.business.name)
      .field("from", from)
      .field("to", to)
      .field("orders", files.orders)
      .field("payments", files.payments)
      .field("expenses", files.expenses);
}

}  // namespace ondaro
