#include "views/sync_status_view.h"

#include <optional>
#include <string>
#include <string_view>

namespace ondaro {
namespace {

// The host tells of a session the server ended (revoked, expired, the person removed) as
// offline for a reason in these words, and does not try again: the line then says why
// rather than what waits.
constexpr std::string_view kSignedOut = "Signed out: ";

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
  if (connection != "offline") return std::nullopt;
  if (reason.starts_with(kSignedOut)) {
    const std::string why = reason.substr(kSignedOut.size());
    return Line{why.empty() ? "Signed out" : "Signed out — " + why, "out"};
  }
  return Line{"Offline" + waitingPart(waiting), "off"};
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
