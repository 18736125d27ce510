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

nlohmann::json newOrderSheetView(const AppState& state, const nlohmann::json& params, Timestamp now) {
  nlohmann::json suggestions = nlohmann::json::array();
  for (const Client& client : state.clients) suggestions.push_back(client.name);

  const std::string client = textParam(params, "client");
  const std::string title = textParam(params, "title");
  const std::optional<CivilTime> due = parseCalendarDate(textParam(params, "due"));
  nlohmann::json create = nullptr;
  if (!isBlankTyped(client) && !isBlankTyped(title) && due && now.valid()) {
    CivilTime dueAt = *due;
    dueAt.hour = kDueHour;
    std::string id = "o";
    id += std::to_string(now.ms());
    create = {{"type", "CREATE_ORDER"},
              {"id", std::move(id)},
              {"clientName", client},
              {"title", title},
              {"valuePaise", parseRupees(textParam(params, "value"))},
              {"due", fromLocal(dueAt)}};
  }
  return {{"suggestions", std::move(suggestions)},
          {"note", firstStageNote(state)},
          {"canCreate", !create.is_null()},
          {"create", std::move(create)}};
}

}  // namespace ondaro
