#pragma once

#include <string>
#include <string_view>

namespace ondaro::server {

// 32 random bytes, base64url without padding: what a device keeps to sign in again.
std::string newSession();

// 12 characters of Crockford base32 in three groups of four, e.g. "K7QF-2MXP-9D4A".
std::string newInviteCode();

// What the server keeps of a session or a code: the SHA-256 of its text, in hex.
std::string sha256Hex(std::string_view text);

// 16 random bytes in hex: a new business's id.
std::string newBusinessId();

}  // namespace ondaro::server
