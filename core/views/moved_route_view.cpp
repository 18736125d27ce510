/*
 * Looks up the order named by the shown path among the from/to pairs in the params and writes the
 * path of its new id, or null when nothing matches.
 */
#include "views/moved_route_view.h"

#include <optional>
#include <string>
#include <string_view>

#include "views/route_paths.h"

namespace ondaro {
namespace {

constexpr std::string_view kOrderPrefix = "/order/";

// The order a thread's path names; nothing for any other path.
std::optional<std::string> orderOnPath(const std::string& path) {
  // The prefix matches in either case, so "/Order/a1" passes with "a1" cut out as typed; a bare
  // "/order/" does not.
  if (path.size() <= kOrderPrefix.size() || lowerCase(path.substr(0, kOrderPrefix.size())) != kOrderPrefix) return std::nullopt;
  const std::string_view segment = std::string_view(path).substr(kOrderPrefix.size());
  if (segment.find('/') != std::string_view::npos) return std::nullopt;
  return idOfSegment(segment);
}

}  // namespace

void movedRouteView(JsonWriter& out, const AppState&, const ViewParams& params, Timestamp) {
  std::optional<std::string> path;
  const auto shown = orderOnPath(textParam(params, "path"));
  const auto moved = params.is_object() ? params.find("moved") : params.end();
  if (shown && moved != params.end() && moved->is_array()) {
    for (const auto& order : *moved) {
      if (!order.is_object() || textParam(order, "from") != *shown) continue;
      const std::string to = textParam(order, "to");
      // A pair with no new id is passed over, so a later pair for the same order can still match.
      if (to.empty()) continue;
      path = orderPath(to);
      break;
    }
  }
  JsonObject(out).field("path", path);
}

}  // namespace ondaro
