#include "views/bidi_isolate.h"

#include <vector>

#include "format/code_points.h"

namespace ondaro {
namespace {

constexpr std::string_view kFirstStrongIsolate = "\u2068";
constexpr std::string_view kPopDirectionalIsolate = "\u2069";

bool turnsDirection(char32_t point) {
  const bool control = point == 0x061C || point == 0x200E || point == 0x200F || (point >= 0x202A && point <= 0x202E) ||
                       (point >= 0x2066 && point <= 0x2069);
  const bool rightToLeft = (point >= 0x0590 && point <= 0x08FF) || (point >= 0xFB1D && point <= 0xFDFF) ||
                           (point >= 0xFE70 && point <= 0xFEFE) || (point >= 0x10800 && point <= 0x10FFF) ||
                           (point >= 0x1E800 && point <= 0x1EFFF);
  return control || rightToLeft;
}

bool opensIsolate(char32_t point) { return point >= 0x2066 && point <= 0x2068; }
constexpr char32_t kPop = 0x2069;

}  // namespace

std::string isolated(std::string_view text) {
  const std::vector<char32_t> points = codePoints(text);
  bool turns = false;
  // A pop mark of the text's own that closes nothing would end the wrapping isolate
  // early and set the rest free: each gets an isolate of its own to close.
  int open = 0;
  int stray = 0;
  for (char32_t point : points) {
    turns = turns || turnsDirection(point);
    if (opensIsolate(point)) ++open;
    if (point == kPop) open > 0 ? --open : ++stray;
  }
  if (!turns) return std::string(text);
  std::string wrapped;
  for (int i = 0; i <= stray; ++i) wrapped += kFirstStrongIsolate;
  wrapped += text;
  for (int i = 0; i <= open; ++i) wrapped += kPopDirectionalIsolate;
  return wrapped;
}

}  // namespace ondaro
