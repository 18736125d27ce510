/*
 * Rebuilds a JSON value member by member, resolving those whose name marks them as times and
 * copying the rest. It recurses once a level, so the nesting must be bounded beforehand.
 */
#include "load/normalise_times.h"

#include <array>

#include "load/resolve_time.h"

namespace ondaro {

bool isTimeMember(std::string_view name) {
  static constexpr std::array<std::string_view, 5> kTimeMembers{"at", "due", "createdAt", "billedAt", "eta"};
  for (auto member : kTimeMembers) {
    if (member == name) return true;
  }
  return false;
}

nlohmann::ordered_json normaliseTimes(const nlohmann::ordered_json& value, Timestamp now) {
  if (value.is_array()) {
    auto copy = nlohmann::ordered_json::array();
    for (const auto& element : value) copy.push_back(normaliseTimes(element, now));
    return copy;
  }
  if (!value.is_object()) return value;

  auto copy = nlohmann::ordered_json::object();
  for (const auto& [name, member] : value.items()) {
    // The name alone decides, at any depth.
    if (isTimeMember(name)) {
      const Timestamp resolved = resolveTime(member, now);
      // Null here is what readTime later turns into an invalid time.
      copy[name] = resolved.valid() ? nlohmann::ordered_json(resolved.ms()) : nlohmann::ordered_json();
    } else {
      copy[name] = normaliseTimes(member, now);
    }
  }
  return copy;
}

}  // namespace ondaro
