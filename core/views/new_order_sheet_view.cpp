/*
 * Rebuilds the whole sheet from the typed params on each call and keeps nothing between calls. A
 * single check decides both the canCreate flag and whether a complete CREATE_ORDER action or null
 * is written, so the two agree.
 */
#include "views/new_order_sheet_view.h"

#include <optional>
#include <string>

#include "format/code_points.h"
#include "format/rupees.h"
#include "time/calendar_date.h"
#include "time/local_time.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

constexpr int kDueHour = 18;

std::string firstStageNote(const AppState& state) {
  std::string note = "Lands in \"";
  // With no stages the quotes stay empty; front() must not be called on an empty list.
  if (!state.stages.empty()) note += state.stages.front().name;
  note += "\" — the first stage of your workflow.";
  return note;
}

void writeCreateAction(JsonWriter& out, const std::string& client, const std::string& title, const std::string& value,
                       const CivilTime& due, Timestamp now) {
  // The chosen day is copied so that its hour can be replaced before fromLocal turns it into a
  // timestamp.
  CivilTime dueAt = due;
  dueAt.hour = kDueHour;
  // A clock of 1700000000000 ms gives the id "o1700000000000", so a redraw at another millisecond
  // carries another id.
  std::string id = "o";
  id += std::to_string(now.ms());
  JsonObject(out)
      .field("type", "CREATE_ORDER")
      .field("id", id)
      .field("clientName", client)
      .field("title", title)
      .field("valuePaise", parseRupees(value))
      .field("due", fromLocal(dueAt));
}

}  // namespace

void newOrderSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now) {
  const std::string client = textParam(params, "client");
  const std::string title = textParam(params, "title");
  const std::optional<CivilTime> due = parseCalendarDate(textParam(params, "due"));
  // The due date is tested because it is dereferenced below, and the clock because the id is made
  // from it. The typed value is not needed for the order to be created.
  const bool canCreate = !isBlankTyped(client) && !isBlankTyped(title) && due && now.valid();

  JsonObject sheet(out);
  {
    JsonArray suggestions(sheet.key("suggestions"));
    for (const Client& known : state.clients) suggestions.add(known.name);
  }
  sheet.field("note", firstStageNote(state)).field("canCreate", canCreate);
  if (canCreate) {
    writeCreateAction(sheet.key("create"), client, title, textParam(params, "value"), *due, now);
  } else {
    sheet.field("create", nullptr);
  }
}

}  // namespace ondaro
