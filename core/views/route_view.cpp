/*
 * Resolves a path to the screen to show, or to a redirect to "/" when nothing fits. The path is
 * split into segments, then matched by its first segment and the number of segments. The viewer's
 * role picks the start screen and decides whether an owner-only route opens or redirects.
 */
#include "views/route_view.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "select/identity.h"
#include "views/route_paths.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

struct PlainRoute {
  std::string_view segment;
  std::string_view screen;
  bool ownerOnly;
};

// Segments are compared with a lowercased path, so they must be lower case here.
constexpr std::array<PlainRoute, 5> kPlainRoutes{{
    {"books", "Books", true},
    {"requests", "RequestsScreen", false},
    {"clients", "Clients", true},
    {"workflow", "WorkflowEditor", true},
    {"business", "BusinessSettings", true},
}};

// The path's segments after the leading slash; none for a path that does not start with
// one or holds an empty segment. The start path "/" has no segments.
std::optional<std::vector<std::string>> segmentsOf(std::string_view path) {
  if (path.empty() || path.front() != '/') return std::nullopt;
  std::vector<std::string> segments;
  if (path.size() == 1) return segments;
  std::size_t start = 1;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view segment = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // This also refuses a trailing slash: "/books/" yields "books" and then an empty segment, so
    // it redirects.
    if (segment.empty()) return std::nullopt;
    segments.emplace_back(segment);
    if (slash == std::string_view::npos) return segments;
    start = slash + 1;
  }
}

void writeToStart(JsonWriter& out) { JsonObject(out).field("redirect", "/"); }

void writeScreen(JsonWriter& out, std::string_view name) { JsonObject(out).field("screen", name); }

}  // namespace

void routeView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const auto segments = segmentsOf(textParam(params, "path"));
  if (!segments) return writeToStart(out);

  const bool owner = viewerIdentity(state).role == ViewerRole::Owner;
  const std::string_view start = owner ? "OwnerHome" : "MemberQueue";
  if (segments->empty()) return writeScreen(out, start);

  // Only the first segment is lowercased; ids keep their case.
  const std::string first = lowerCase((*segments)[0]);
  const std::size_t count = segments->size();
  if (first == "order" && count == 2) {
    // Decoding comes after the split, so an id holding an escaped slash stays one segment. The id
    // is not looked up here, so an unknown order still gets this route.
    JsonObject(out).field("screen", start).field("orderId", idOfSegment((*segments)[1]));
    return;
  }
  if (first == "teams" && count <= 2) {
    // A member sees only the own team's channel, whichever team the path names.
    JsonObject route(out);
    route.field("screen", "TeamChannels");
    if (count == 2 && owner) route.field("teamId", idOfSegment((*segments)[1]));
    return;
  }
  if (count == 1) {
    for (const auto& plain : kPlainRoutes) {
      // A member asking for an owner-only screen is sent to the start, just as for an unknown
      // path.
      if (plain.segment == first) return plain.ownerOnly && !owner ? writeToStart(out) : writeScreen(out, plain.screen);
    }
  }
  writeToStart(out);
}

}  // namespace ondaro
