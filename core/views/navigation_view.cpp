#include "views/navigation_view.h"

#include <array>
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

constexpr std::array<NavEntry, 4> kOwnerEntries{{
    {"/", "Home", "round-speech-bubble", BadgeKey::Reply},
    {"/teams", "Teams", "two-people", BadgeKey::Ping},
    {"/clients", "Clients", "contact-card", BadgeKey::None},
    {"/books", "Books", "calculator", BadgeKey::None},
}};

constexpr std::array<NavEntry, 3> kMemberEntries{{
    {"/", "Queue", "checklist", BadgeKey::Reply},
    {"/teams", "Team", "two-people", BadgeKey::Ping},
    {"/requests", "Requests", "square-speech-bubble", BadgeKey::None},
}};

// No cap: any positive count shows as the plain number, zero shows nothing.
nlohmann::json badgeText(int count) { return count > 0 ? nlohmann::json(std::to_string(count)) : nlohmann::json(); }

template <std::size_t N>
nlohmann::json entriesJson(const std::array<NavEntry, N>& entries, const AppState& state, std::string_view path) {
  nlohmann::json rows = nlohmann::json::array();
  for (const NavEntry& entry : entries) {
    nlohmann::json badge;
    if (entry.badge == BadgeKey::Reply) badge = badgeText(replyBadge(state));
    if (entry.badge == BadgeKey::Ping) badge = badgeText(pingBadge(state));
    rows.push_back({{"path", entry.path},
                    {"label", entry.label},
                    {"icon", entry.icon},
                    {"badge", badge},
                    {"active", isCurrentEntry(entry.path, path)}});
  }
  return rows;
}

}  // namespace

nlohmann::json navigationView(const AppState& state, const nlohmann::json& params, Timestamp) {
  const std::string path = textParam(params, "path");
  const bool owner = viewerIdentity(state).role == ViewerRole::Owner;
  return {{"entries", owner ? entriesJson(kOwnerEntries, state, path) : entriesJson(kMemberEntries, state, path)}};
}

}  // namespace ondaro
