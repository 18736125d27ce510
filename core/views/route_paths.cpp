/*
 * Turns ids into route paths and back, and compares paths for navigation. An id survives the round
 * trip unchanged, because the percent sign is itself escaped.
 */
#include "views/route_paths.h"

namespace ondaro {
namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string pathSegment(std::string_view id) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string segment;
  for (const char c : id) {
    // Without the unsigned cast a byte above 127 could be negative and index before the start of
    // kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (isUnreserved(byte)) {
      segment += c;
    } else {
      segment += '%';
      segment += kHex[byte >> 4];
      segment += kHex[byte & 0xF];
    }
  }
  return segment;
}

std::string idOfSegment(std::string_view segment) {
  std::string id;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    // An escape needs two hex digits after the sign, so "%4" at the end or "%zz" stays as typed.
    // "%2F" gives 2 * 16 + 15 = 47, the byte of "/".
    const int high = segment[i] == '%' && i + 2 < segment.size() ? hexValue(segment[i + 1]) : -1;
    const int low = high >= 0 ? hexValue(segment[i + 2]) : -1;
    if (low < 0) {
      id += segment[i];
      continue;
    }
    id += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return id;
}

std::string orderPath(std::string_view orderId) { return "/order/" + pathSegment(orderId); }

std::string teamPath(std::string_view teamId) { return "/teams/" + pathSegment(teamId); }

std::string lowerCase(std::string_view path) {
  std::string lower(path);
  for (char& c : lower) {
    // Only ASCII letters change, so the bytes of other UTF-8 characters stay intact.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool isCurrentEntry(std::string_view entryPath, std::string_view currentPath) {
  const std::string entry = lowerCase(entryPath);
  const std::string current = lowerCase(currentPath);
  if (current == entry) return true;
  if (entry == "/") return false;
  // The slash after the prefix keeps "/teams" from matching "/teamsters".
  return current.size() > entry.size() && current.compare(0, entry.size(), entry) == 0 && current[entry.size()] == '/';
}

}  // namespace ondaro
