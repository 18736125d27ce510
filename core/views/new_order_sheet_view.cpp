#include "views/new_order_sheet_view.h"

#include <optional>
#include <string>

#include "format/rupees.h"
#include "time/calendar_date.h"
#include "time/local_time.h"
#include "views/code_points.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

constexpr int kDueHour = 18;

std::string firstStageNote(const AppState& state) {
  std::string note = "Lands in \"";
  if (!state.stages.empty()) note += state.stages.front().name;
  note += "\" — the first stage of your workflow.";
  return note;
}

}  // namespace

void newOrderSheetView(JsonWriter& out, const AppState& state, const nlohmann::json& params, Timestamp now) {
  JsonObject sheet(out);
  {
    JsonArray suggestions(sheet.key("suggestions"));
    for (const Client& client : state.clients) suggestions.add(client.name);
  }
  sheet.field("note", firstStageNote(state));

  const std::string client = textParam(params, "client");
  const std::string title = textParam(params, "title");
  const std::optional<CivilTime> due = parseCalendarDate(textParam(params, "due"));
  const bool canCreate = !isBlankTyped(client) && !isBlankTyped(title) && due && now.valid();
  sheet.field("canCreate", canCreate);
  if (!canCreate) return void(sheet.field("create", nullptr));
  CivilTime dueAt = *due;
  dueAt.hour = kDueHour;
  std::string id = "o";
  id += std::to_string(now.ms());
  JsonObject(sheet.key("create"))
      .field("type", "CREATE_ORDER")
      .field("id", id)
      .field("clientName", client)
      .field("title", title)
      .field("valuePaise", parseRupees(textParam(params, "value")))
      .field("due", fromLocal(dueAt));
}

}  // namespace ondaro
