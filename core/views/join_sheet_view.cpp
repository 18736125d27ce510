/*
 * Writes the sheet for joining a business by server address and invite code. It reads nothing from
 * the state: what is typed, whether a join is under way and the last refusal all come from the
 * params.
 */
#include "views/join_sheet_view.h"

#include <optional>
#include <string>

#include "format/code_points.h"

namespace ondaro {

void joinSheetView(JsonWriter& out, const AppState&, const ViewParams& params, Timestamp) {
  const bool joining = flagParam(params, "joining");
  // Both fields need more than blanks. canJoin also turns off while joining, so the button is not
  // offered twice for one attempt.
  const bool filled = !isBlankTyped(textParam(params, "address")) && !isBlankTyped(textParam(params, "code"));
  const std::string refusal = textParam(params, "refusal");
  JsonObject(out)
      .field("title", "Join a business")
      .field("addressLabel", "Server address")
      .field("addressPlaceholder", "wss://sync.example.com")
      .field("codeLabel", "Invite code")
      .field("codePlaceholder", "K7QF-2MXP-9D4A")
      .field("joinText", joining ? "Joining…" : "Join")
      .field("canJoin", filled && !joining)
      .field("problem", refusal.empty() ? std::nullopt : std::optional("Not joined: " + refusal))
      .field("note", "The owner makes your code on their business screen. Joining signs you in as yourself on this "
                     "device; the business opens here.");
}

}  // namespace ondaro
