/*
 * Measures nesting without recursion, on a built document with an explicit stack and on raw text
 * with a bracket counter; both stop at the first array or object beyond the limit.
 */
#include "load/json_depth.h"

#include <utility>
#include <vector>

namespace ondaro {

bool nestedDeeperThan(const nlohmann::ordered_json& value, std::size_t levels) {
  std::vector<std::pair<const nlohmann::ordered_json*, std::size_t>> pending{{&value, 1}};
  while (!pending.empty()) {
    // Taken as a copy, because pop_back destroys the entry.
    const auto [json, level] = pending.back();
    pending.pop_back();
    if (!json->is_structured()) continue;
    if (level > levels) return true;
    for (const auto& element : *json) pending.emplace_back(&element, level + 1);
  }
  return false;
}

bool textNestedDeeperThan(std::string_view json, std::size_t levels) {
  std::size_t level = 0;
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      if (c == '\\') {
        // Steps over the escaped character, so an escaped quote does not end the string and
        // brackets after it stay uncounted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++level > levels) return true;
    } else if ((c == ']' || c == '}') && level > 0) {
      --level;
    }
  }
  return false;
}

}  // namespace ondaro
