#include "views/navigation_view.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "select/identity.h"
#include "views/route_paths.h"
#include "views/shell_badges.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

enum class BadgeKey { None, Reply, Ping };

struct NavEntry {
  std::string_view path;
  std::string_view label;
  std::string_view icon;  // what the icon depicts; the page picks the artwork
  BadgeKey badge;
};

constexpr std::array<NavEntry, 4> kOwnerEntries{{
    {"/", "Home", "round-speech-bubble", BadgeKey::Reply},
    {"/teams", "Teams", "two-people", BadgeKey::Ping},
    {"/clients", "Clients", "contact-card", BadgeKey::None},
    {"/books", "Books", "calculator", BadgeKey::None},
}};

// The business screen sets up a business of one's own, so only a kept business lists it,
// last, after the screens used day to day; a sample's navigation stays as it always was.
// (The workflow editor has no entry: the home's header opens it.)
constexpr NavEntry kBusinessEntry{"/business", "Business", "shopfront", BadgeKey::None};

constexpr std::array<NavEntry, 3> kMemberEntries{{
    {"/", "Queue", "checklist", BadgeKey::Reply},
    {"/teams", "Team", "two-people", BadgeKey::Ping},
    {"/requests", "Requests", "square-speech-bubble", BadgeKey::None},
}};

// No cap: any positive count shows as the plain number, zero shows nothing.
std::optional<std::string> badgeText(int count) {
  return count > 0 ? std::optional(std::to_string(count)) : std::nullopt;
}

void writeEntries(JsonWriter& out, std::span<const NavEntry> entries, const AppState& state,
                  std::string_view path) {
  JsonArray rows(out);
  for (const NavEntry& entry : entries) {
    std::optional<std::string> badge;
    if (entry.badge == BadgeKey::Reply) badge = badgeText(replyBadge(state));
    if (entry.badge == BadgeKey::Ping) badge = badgeText(pingBadge(state));
    JsonObject(rows.out())
        .field("path", entry.path)
        .field("label", entry.label)
        .field("icon", entry.icon)
        .field("badge", badge)
        .field("active", isCurrentEntry(entry.path, path));
  }
}

}  // namespace

void navigationView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const std::string path = textParam(params, "path");
  const bool owner = viewerIdentity(state).role == ViewerRole::Owner;
  JsonObject view(out);
  if (owner) {
    std::vector<NavEntry> entries(kOwnerEntries.begin(), kOwnerEntries.end());
    if (flagParam(params, "kept")) entries.push_back(kBusinessEntry);
    writeEntries(view.key("entries"), entries, state, path);
  } else {
    writeEntries(view.key("entries"), kMemberEntries, state, path);
  }
}

}  // namespace ondaro
