/*
 * Draws random bytes from the kernel and spells them as session texts, invite codes and business
 * ids, and hashes texts with SHA-256. Sessions and business ids spell out every bit drawn, 256 and
 * 128 of them; an invite code keeps 5 bits of each of its 12 bytes, 60 in all.
 */
#include "secrets.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include <glib.h>

#include "invite_code.h"

namespace ondaro::server {
namespace {

template <std::size_t N>
std::array<std::uint8_t, N> randomBytes() {
  std::array<std::uint8_t, N> bytes{};
  std::size_t filled = 0;
  while (filled < N) {
    // getrandom may give fewer bytes than asked or be interrupted by a signal, so the loop carries
    // on from `filled`. Other errors throw, so that zeroed bytes are not taken for random ones.
    const ssize_t got = getrandom(bytes.data() + filled, N - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("the system's random source failed");
    }
    filled += static_cast<std::size_t>(got);
  }
  return bytes;
}

std::string hex(const std::uint8_t* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // The high half comes first: 0xa7 becomes "a7".
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xf];
  }
  return text;
}

}  // namespace

std::string newSession() {
  const auto bytes = randomBytes<32>();
  // 32 bytes encode to 44 characters, the last one padding, so 43 remain.
  gchar* encoded = g_base64_encode(bytes.data(), bytes.size());
  std::string text(encoded);
  g_free(encoded);
  for (char& c : text) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  while (!text.empty() && text.back() == '=') text.pop_back();
  return text;
}

std::string newInviteCode() {
  // Each character takes 5 bits of one random byte, so every symbol is equally likely.
  const auto bytes = randomBytes<12>();
  std::string code;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 4 == 0) code += '-';
    code += kCrockford[bytes[i] & 0x1f];
  }
  return code;
}

std::string sha256Hex(std::string_view text) {
  GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(checksum, reinterpret_cast<const guchar*>(text.data()), static_cast<gssize>(text.size()));
  // The checksum owns this string, so it is copied before the checksum is freed.
  std::string digest(g_checksum_get_string(checksum));
  g_checksum_free(checksum);
  return digest;
}

std::string newBusinessId() {
  const auto bytes = randomBytes<16>();
  return hex(bytes.data(), bytes.size());
}

}  // namespace ondaro::server
