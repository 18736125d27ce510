/*
 * Resolves the typed params to a team and a possible refusal, then draws the sheet from those two
 * results. The team that is marked in the list is the one the MEMBER_ADD action names, and the
 * action is null whenever canAdd is false.
 */
#include "views/new_person_sheet_view.h"

#include <optional>
#include <string>

#include "format/code_points.h"
#include "reduce/setup_rules.h"
#include "select/stages.h"

namespace ondaro {
namespace {

// An id that matches no team, such as the empty one before a choice is made, falls back to the
// first team. The result is null just when there are no teams.
const Team* chosenTeam(const AppState& state, const std::string& teamId) {
  if (const Team* team = teamById(state, teamId)) return team;
  return state.teams.empty() ? nullptr : &state.teams.front();
}

}  // namespace

void newPersonSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const std::string name = textParam(params, "name");
  const std::string role = textParam(params, "role");
  const Team* team = chosenTeam(state, textParam(params, "teamId"));
  std::optional<std::string> problem;
  // The missing team is reported ahead of a problem with the name, and the name is not checked
  // until a team exists.
  if (!team) {
    problem = "Add a team first — everyone works in one.";
  } else if (!isBlankTyped(name)) {
    // A blank name only keeps the button disabled; a taken one says why.
    problem = personNameRefusal(state, name, NameChange::Add);
  }
  // The blank test is repeated because a blank name leaves problem empty.
  const bool canAdd = team && !isBlankTyped(name) && !problem;

  JsonObject sheet(out);
  sheet.field("title", "Add a person")
      .field("nameLabel", "Name")
      .field("roleLabel", "Role")
      .field("rolePlaceholder", "What they do, such as Head cook")
      .field("teamLabel", "Team");
  {
    JsonArray teams(sheet.key("teams"));
    for (const Team& option : state.teams) {
      // Selection compares addresses, so chosenTeam has to return an element of state.teams and
      // not a copy.
      JsonObject(teams.out()).field("teamId", option.id).field("name", option.name).field("selected", &option == team);
    }
  }
  sheet.field("note", "Invited until you mark them joined — then they show in the persona switcher and in their team's channel.")
      .field("problem", problem)
      .field("addText", "Invite")
      .field("canAdd", canAdd);
  if (canAdd) {
    // This sends the id of the resolved team, not the teamId param, which may have matched
    // nothing. A blank role does not block the action; it goes out as null.
    JsonObject(sheet.key("add"))
        .field("type", "MEMBER_ADD")
        .field("name", name)
        .field("role", isBlankTyped(role) ? std::nullopt : std::optional<std::string>(role))
        .field("teamId", team->id);
  } else {
    sheet.field("add", nullptr);
  }
}

}  // namespace ondaro
