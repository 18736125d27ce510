#include "views/navigation_view.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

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

// The workflow editor has no entry (the home's header opens it); the business screen
// comes last, after the screens used day to day.
constexpr std::array<NavEntry, 5> kOwnerEntries{{
    {"/", "Home", "round-speech-bubble", BadgeKey::Reply},
    {"/teams", "Teams", "two-people", BadgeKey::Ping},
    {"/clients", "Clients", "contact-card", BadgeKey::None},
    {"/books", "Books", "calculator", BadgeKey::None},
    {"/business", "Business", "shopfront", BadgeKey::None},
}};

constexpr std::array<NavEntry, 3> kMemberEntries{{
    {"/", "Queue", "checklist", BadgeKey::Reply},
    {"/teams", "Team", "two-people", BadgeKey::Ping},
    {"/requests", "Requests", "square-speech-bubble", BadgeKey::None},
}};

// No cap: any positive count shows as the plain number, zero shows nothing.
std::optional<std::string> badgeText(int count) {
  return count > 0 ? std::optional(std::to_string(count)) : std::nullopt;
}

template <std::size_t N>
void writeEntries(JsonWriter& out, const std::array<NavEntry, N>& entries, const AppState& state,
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
    writeEntries(view.key("entries"), kOwnerEntries, state, path);
  } else {
    writeEntries(view.key("entries"), kMemberEntries, state, path);
  }
}

}  // namespace ondaro
