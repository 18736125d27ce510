#include "views/handoff_text.h"

#include "views/bidi_isolate.h"

namespace ondaro {
namespace {

constexpr std::string_view kDash = " — ";

// The text after the prefix, when the text starts with it and goes on past it.
bool after(std::string_view text, std::string_view prefix, std::string_view& rest) {
  if (text.size() <= prefix.size() || text.substr(0, prefix.size()) != prefix) return false;
  rest = text.substr(prefix.size());
  return true;
}

}  // namespace

std::string handoffText(std::string_view stored) {
  std::string text(stored);
  std::string_view rest;
  // The stage name ends at the first dash; the reason may hold dashes of its own.
  if (after(text, "Moved back to ", rest)) {
    const std::size_t dash = rest.find(kDash);
    if (dash != std::string_view::npos) {
      text = "back to " + isolated(rest.substr(0, dash)) + " · " + isolated(rest.substr(dash + kDash.size()));
    }
  }
  if (after(text, "Moved to ", rest)) text = "handed to " + isolated(rest);
  if (after(text, "Order cancelled — ", rest)) text = "cancelled · " + isolated(rest);
  return text;
}

}  // namespace ondaro
