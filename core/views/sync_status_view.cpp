#include "views/sync_status_view.h"

#include <optional>
#include <string>
#include <string_view>

namespace ondaro {
namespace {

// " · 3 changes waiting", nothing while none is.
std::string waitingPart(std::size_t waiting) {
  if (waiting == 0) return "";
  return " · " + std::to_string(waiting) + (waiting == 1 ? " change waiting" : " changes waiting");
}

struct Line {
  std::string text;
  std::string_view tone;  // ok, busy, off, out
};

std::optional<Line> lineFor(std::string_view connection, const std::string& reason, std::size_t waiting) {
  if (connection == "connected") return Line{"Connected" + waitingPart(waiting), waiting == 0 ? "ok" : "busy"};
  if (connection == "connecting") return Line{"Connecting…" + waitingPart(waiting), "busy"};
  if (connection == "offline") return Line{"Offline" + waitingPart(waiting), "off"};
  // The server no longer takes this device's session: nothing more is sent until the
  // person joins again, so the line says why rather than what waits.
  if (connection == "signedOut") return Line{reason.empty() ? "Signed out" : "Signed out — " + reason, "out"};
  return std::nullopt;
}

}  // namespace

void syncStatusView(JsonWriter& out, const AppState&, const ViewParams& params, Timestamp) {
  const std::string reason = textParam(params, "reason");
  const auto line = lineFor(textParam(params, "connection"), reason, countParam(params, "waiting").value_or(0));
  JsonObject view(out);
  if (!line) {
    view.field("text", nullptr).field("tone", "ok").field("detail", nullptr);
    return;
  }
  const bool saysReason = line->tone != "out" && !reason.empty();
  view.field("text", line->text).field("tone", line->tone).field("detail", saysReason ? std::optional(reason) : std::nullopt);
}

}  // namespace ondaro
