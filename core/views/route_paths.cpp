#include "views/route_paths.h"

namespace ondaro {

std::string orderPath(std::string_view orderId) { return "/order/" + std::string(orderId); }

std::string teamPath(std::string_view teamId) { return "/teams/" + std::string(teamId); }

std::string lowerCase(std::string_view path) {
  std::string lower(path);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool isCurrentEntry(std::string_view entryPath, std::string_view currentPath) {
  const std::string entry = lowerCase(entryPath);
  const std::string current = lowerCase(currentPath);
  if (current == entry) return true;
  if (entry == "/") return false;
  return current.size() > entry.size() && current.compare(0, entry.size(), entry) == 0 && current[entry.size()] == '/';
}

}  // namespace ondaro
