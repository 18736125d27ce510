/*
 * Settles one colour and one verdict on the typed name, then draws the sheet from them. The marked
 * swatch, the preview tile and the TEAM_ADD action share that colour, so the team is added with
 * the look that was previewed.
 */
#include "views/new_team_sheet_view.h"

#include <optional>
#include <string>

#include "format/code_points.h"
#include "reduce/setup_rules.h"
#include "views/avatar.h"

namespace ondaro {

void newTeamSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const std::string name = textParam(params, "name");
  // A colour param that names no known colour counts as not picked, and the colour then follows
  // the name as it is typed.
  const AvatarColour colour = fromText<AvatarColour>(textParam(params, "colour")).value_or(colourOfName(name));
  // A blank name only keeps the button disabled; a taken one says why.
  const auto refusal = isBlankTyped(name) ? std::nullopt : teamNameRefusal(state, name, NameChange::Add);
  // The blank test is needed again because a blank name has no refusal.
  const bool canAdd = !isBlankTyped(name) && !refusal;

  JsonObject sheet(out);
  sheet.field("title", "New team").field("nameLabel", "Team name").field("colourLabel", "Colour");
  {
    JsonArray palette(sheet.key("palette"));
    for (const PaletteColour& swatch : avatarPalette()) {
      JsonObject(palette.out())
          .field("colour", toText(swatch.colour))
          .field("label", swatch.label)
          .field("background", swatch.background)
          .field("color", swatch.color)
          .field("selected", swatch.colour == colour);
    }
  }
  writeAvatar(sheet.key("preview"), avatarLook(name, colour));
  sheet.field("problem", refusal).field("addText", "Add team").field("canAdd", canAdd);
  if (canAdd) {
    // The colour is sent even when it came from the name and nobody picked it.
    JsonObject(sheet.key("add")).field("type", "TEAM_ADD").field("name", name).field("colour", toText(colour));
  } else {
    sheet.field("add", nullptr);
  }
}

}  // namespace ondaro
