#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ondaro::server {

// The 32 symbols of Crockford's base32, which invite codes are written in.
inline constexpr std::string_view kCrockford = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The code as it is hashed: dashes and spaces dropped, letters upper case, and the
// letters Crockford reads as digits (I and L as 1, O as 0) read so. Nothing when what
// is left is not 12 characters of the alphabet.
std::optional<std::string> normaliseInviteCode(std::string_view typed);

}  // namespace ondaro::server
