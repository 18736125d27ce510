/*
 * Checks, decodes and encodes UTF-8, and picks out controls and white space among code points.
 * sequence_length reads a character's length off its lead byte without checking that byte, so a
 * text has to pass is_utf8 before code_points can be relied on to decode it. append_utf8 goes the
 * other way, one code point at a time. Nothing here keeps state between calls.
 */
#include "utf8.h"

namespace ondaro {
namespace {

// Does not check the lead: a stray continuation byte such as 0x85 gives 2 as well, so is_utf8
// rules those out before it asks.
int sequence_length(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

bool is_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0x80 to 0xBF cannot start a character, 0xC0 and 0xC1 could only start overlong forms,
        // and 0xF5 upwards lies past U+10FFFF.
        if (lead < 0xC2 || lead > 0xF4) return false;
        const int length = sequence_length(lead);
        // Has to come before the second byte is read, as a text may end in the middle of a
        // character.
        if (i + static_cast<std::size_t>(length) > text.size()) return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
        const unsigned char lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (second < lowest || second > highest) return false;
        for (int k = 2; k < length; ++k) {
            if (!is_continuation(static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]))) return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

std::vector<std::uint32_t> code_points(std::string_view text) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = sequence_length(lead);
        // The mask keeps the lead's payload bits: for C3 A9 it is 0x1F, which leaves 3, and 3 << 6
        // | 0x29 is U+00E9.
        std::uint32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// The size of the point picks the length: U+20B9 takes the third branch and becomes E2 82 B9.
void append_utf8(std::string& out, std::uint32_t point) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

bool is_control(std::uint32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

bool is_space(std::uint32_t point) {
    return point == ' ' || point == 0xA0 || point == 0x1680 || (point >= 0x2000 && point <= 0x200A) ||
           point == 0x2028 || point == 0x2029 || point == 0x202F || point == 0x205F || point == 0x3000 ||
           point == 0xFEFF;
}

}  // namespace ondaro
