/*
 * Writes the sheet for a person's one-time code. The code and refusal params settle what it shows:
 * waiting while both are empty, the code with its expiry and copy button once there is one, and
 * the problem whenever a refusal is given.
 */
#include "views/invite_sheet_view.h"

#include <cstdint>
#include <optional>
#include <string>

#include "format/dates.h"
#include "views/bidi_isolate.h"
#include "views/person_name.h"

namespace ondaro {
namespace {

// "Valid until 11 Jan, 6:24 pm"; nothing for an instant that is not a whole number.
std::optional<std::string> validUntil(const ViewParams& params) {
  // Params that are not an object take the same way out as a missing key.
  const auto found = params.is_object() ? params.find("expires") : params.end();
  // A fraction such as 1.5 or a number sent as text gives no expiry line.
  if (found == params.end() || !found->is_number_integer()) return std::nullopt;
  const Timestamp expires(found->get<std::int64_t>());
  return "Valid until " + shortDateLabel(expires) + ", " + timeLabel(expires);
}

}  // namespace

void inviteSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const std::string name = isolated(personName(state, textParam(params, "person")));
  const std::string code = textParam(params, "code");
  const std::string refusal = textParam(params, "refusal");
  // Also holds back the expiry, so an instant that arrives without a code is not shown.
  const bool hasCode = !code.empty();

  JsonObject view(out);
  view.field("title", "Invite " + name)
      .field("codeLabel", "One-time code")
      .field("code", hasCode ? std::optional(code) : std::nullopt)
      .field("waiting", !hasCode && refusal.empty() ? std::optional<std::string>("Asking the server for a code…") : std::nullopt)
      .field("expires", hasCode ? validUntil(params) : std::nullopt)
      .field("note", "On their own device, " + name +
                         " chooses “Join a business” and types the server address and this code. It works once.")
      .field("copyText", flagParam(params, "copied") ? "Copied" : "Copy")
      .field("canCopy", hasCode)
      .field("revokeText", "Revoke")
      .field("revokeLabel", "Revoke this code and sign " + name + " out on every device")
      .field("problem", refusal.empty() ? std::nullopt : std::optional("No code: " + refusal))
      .field("doneText", "Done");
}

}  // namespace ondaro
