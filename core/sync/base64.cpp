/*
 * Turns bytes into base64 text and back. Both directions work on 24-bit groups, three bytes
 * against four characters of six bits each, and share one alphabet from which the decoding table
 * is built at compile time. The decoder accepts only what the encoder could have written.
 */
#include "sync/base64.h"

#include <array>
#include <cstdint>

namespace ondaro::sync {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotBase64 = -1;

// Indexed by the character's unsigned value, so a negative char can't index outside the table. The
// padding sign is not in the alphabet and maps to kNotBase64.
constexpr std::array<std::int8_t, 256> decodingTable() {
  std::array<std::int8_t, 256> table{};
  for (auto& value : table) value = kNotBase64;
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}

constexpr auto kDecoding = decodingTable();

}  // namespace

std::string base64Encode(std::string_view bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                                (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) | std::uint8_t(bytes[i + 2]);
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += kAlphabet[(group >> 6) & 63];
    text += kAlphabet[group & 63];
  }
  // One or two bytes are left over, or none. The missing low bytes count as zero: "M" becomes
  // "TQ==" and "Ma" becomes "TWE=".
  const std::size_t rest = bytes.size() - i;
  if (rest == 0) return text;
  std::uint32_t group = std::uint32_t(std::uint8_t(bytes[i])) << 16;
  if (rest == 2) group |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
  text += kAlphabet[(group >> 18) & 63];
  text += kAlphabet[(group >> 12) & 63];
  text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
  text += '=';
  return text;
}

std::optional<std::string> base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding is counted only in the last group. Anywhere else, or as a lone third character, the
    // sign reaches the table lookup and the text is turned down.
    const std::size_t padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      // A padded place adds six zero bits, keeping the real bytes at the top of the group.
      if (k >= 4 - padding) {
        group <<= 6;
        continue;
      }
      const std::int8_t value = kDecoding[static_cast<unsigned char>(text[i + k])];
      if (value == kNotBase64) return std::nullopt;
      group = (group << 6) | std::uint32_t(value);
    }
    // The bits below the last real byte must be zero. "TQ==" gives 0x4D0000 and passes as "M";
    // "TR==" gives 0x4D1000 and is turned down, or two texts would decode to the same byte.
    if (padding == 1 && (group & 0xff) != 0) return std::nullopt;
    if (padding == 2 && (group & 0xffff) != 0) return std::nullopt;
    bytes += char((group >> 16) & 0xff);
    if (padding < 2) bytes += char((group >> 8) & 0xff);
    if (padding < 1) bytes += char(group & 0xff);
  }
  return bytes;
}

}  // namespace ondaro::sync
