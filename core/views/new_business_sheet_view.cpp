/*
 * Writes the sheet for starting a business and reads its fields back out of the params. The marked
 * stage line and the create button's state both come from one set of fields, so a line chosen by
 * default counts in the check just as a picked one does.
 */
#include "views/new_business_sheet_view.h"

#include <string>

namespace ondaro {
namespace {

// What a line brings: its stages in order, then who does them.
std::string lineDetail(const FirstLine& line) {
  std::string detail;
  for (const Stage& stage : line.stages) {
    if (!detail.empty()) detail += " → ";
    detail += stage.name;
  }
  // With stages A and B and no teams this reads "A → B · you do every stage".
  if (line.teams.empty()) return detail + " · you do every stage";
  detail += " · teams ";
  for (std::size_t i = 0; i < line.teams.size(); ++i) {
    if (i > 0) detail += ", ";
    detail += line.teams[i].name;
  }
  return detail;
}

}  // namespace

NewBusinessFields newBusinessFieldsOf(const ViewParams& params) {
  std::string line = textParam(params, "line");
  // Nothing picked yet means the first of the lines on offer, so that list must not be empty.
  if (line.empty()) line = std::string(firstLines().front().key);
  return {textParam(params, "name"), textParam(params, "city"), textParam(params, "owner"), std::move(line)};
}

void newBusinessSheetView(JsonWriter& out, const AppState&, const ViewParams& params, Timestamp) {
  const NewBusinessFields fields = newBusinessFieldsOf(params);
  JsonObject sheet(out);
  sheet.field("title", "Start a new business")
      .field("nameLabel", "Business name")
      .field("cityLabel", "City")
      .field("ownerLabel", "Your name")
      .field("lineLabel", "First stage line");
  {
    // The array closes at the end of this block; left open, the fields after it would be written
    // inside its brackets.
    JsonArray lines(sheet.key("lines"));
    for (const FirstLine& line : firstLines()) {
      JsonObject(lines.out())
          .field("key", line.key)
          .field("label", line.label)
          .field("detail", lineDetail(line))
          .field("selected", line.key == fields.line);
    }
  }
  sheet.field("createText", "Create business")
      .field("canCreate", !newBusinessRefusal(fields))
      .field("note", "It starts with no orders, clients or people: add them once it is open.");
}

}  // namespace ondaro
