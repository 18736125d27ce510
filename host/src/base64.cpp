/*
 * Turns bytes into padded base64 text and back. Decoding looks each character up in a reverse
 * table built at compile time from the same alphabet string that encoding indexes, so the two
 * directions agree by construction. Decoding refuses irregular text instead of repairing it, which
 * leaves each byte string with one accepted spelling.
 */
#include "base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ondaro {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotInAlphabet = 0xff;

constexpr std::array<std::uint8_t, 256> values() {
    std::array<std::uint8_t, 256> table{};
    // Digit values stop at 63, so 0xff can mark the characters outside the alphabet.
    for (auto& value : table) value = kNotInAlphabet;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

constexpr auto kValues = values();

}  // namespace

std::optional<std::string> decode_base64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    const std::size_t digits = text.size() - padding;
    for (std::size_t i = 0; i < digits; ++i) {
        const std::uint8_t value = kValues[static_cast<unsigned char>(text[i])];
        // "=" is not in the alphabet either, so one standing before the counted padding is refused
        // here: "====" counts two as padding and fails on the first.
        if (value == kNotInAlphabet) return std::nullopt;
        group = (group << 6) | value;
        // Four digits of six bits make three bytes: "TWFu" gives 19, 22, 5, 46, which is 0x4d616e,
        // or "Man".
        if (i % 4 == 3) {
            bytes.push_back(static_cast<char>(group >> 16));
            bytes.push_back(static_cast<char>(group >> 8));
            bytes.push_back(static_cast<char>(group));
            group = 0;
        }
    }
    // A padded group: two digits give one byte, three give two; the bits left over must be zero.
    if (padding == 2) {
        // `group` holds just the two last digits, 12 bits. "TQ==" gives 0x4d0, so "M" with four
        // zero bits over; "TR==" would give the same byte and is refused.
        if ((group & 0x0f) != 0) return std::nullopt;
        bytes.push_back(static_cast<char>(group >> 4));
    } else if (padding == 1) {
        if ((group & 0x03) != 0) return std::nullopt;
        bytes.push_back(static_cast<char>(group >> 10));
        bytes.push_back(static_cast<char>(group >> 2));
    }
    return bytes;
}

std::string encode_base64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t taken = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            group = (group << 8) | (j < taken ? static_cast<unsigned char>(bytes[i + j]) : 0U);
        }
        // `taken` bytes need `taken` + 1 digits: the single byte "M" fills the group as 0x4d0000,
        // giving "T", "Q" and two "=".
        for (std::size_t j = 0; j < 4; ++j) text += j <= taken ? kAlphabet[(group >> (18 - 6 * j)) & 0x3f] : '=';
    }
    return text;
}

}  // namespace ondaro
