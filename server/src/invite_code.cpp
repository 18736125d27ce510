/*
 * Brings a typed invite code to the one spelling that is hashed, or refuses it.
 */
#include "invite_code.h"

namespace ondaro::server {

std::optional<std::string> normaliseInviteCode(std::string_view typed) {
  std::string code;
  for (char c : typed) {
    if (c == '-' || c == ' ') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // After the upper-casing, so small letters are mapped too: "il-Oo" becomes 1100.
    if (c == 'I' || c == 'L') c = '1';
    if (c == 'O') c = '0';
    if (kCrockford.find(c) == std::string_view::npos) return std::nullopt;
    code += c;
    if (code.size() > 12) return std::nullopt;
  }
  if (code.size() != 12) return std::nullopt;
  return code;
}

}  // namespace ondaro::server
