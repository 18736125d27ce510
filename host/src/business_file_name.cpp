#include "business_file_name.h"

#include "utf8.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace ondaro {
namespace {

// Marks that turn the text around them, so that "kulfi\u202Enosj.exe" would read as
// "kulfiexe.json": they are not printed, and a file name shows no one what they do.
bool is_direction_mark(std::uint32_t point) {
    return point == 0x061C || point == 0x200E || point == 0x200F || (point >= 0x202A && point <= 0x202E) ||
           (point >= 0x2066 && point <= 0x2069);
}

// A folder's separator on one system or another, or a character some file system refuses.
bool is_refused_in_file_names(std::uint32_t point) {
    return point < 0x80 && std::string_view("/\\:*?\"<>|").find(static_cast<char>(point)) != std::string_view::npos;
}

// Whether `text` ends in `lower_case_tail`, letters in either case.
bool ends_in(std::string_view text, std::string_view lower_case_tail) {
    if (text.size() < lower_case_tail.size()) return false;
    const auto tail = text.substr(text.size() - lower_case_tail.size());
    return std::equal(tail.begin(), tail.end(), lower_case_tail.begin(),
                      [](char had, char wanted) { return (had | 0x20) == wanted; });
}

void trim(std::string& text) {
    const auto kept = text.find_first_not_of(" .");
    if (kept == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(0, kept);
    text.erase(text.find_last_not_of(" .") + 1);
}

}  // namespace

void cut_on_character_edge(std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) return;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
}

std::string plain_name_part(std::string_view text) {
    std::string plain;
    bool blank_pending = false;
    for (const std::uint32_t point : code_points(text)) {
        if (is_space(point) || point == '\t' || point == '\n' || point == '\r') {
            blank_pending = true;
            continue;
        }
        if (is_control(point) || is_direction_mark(point)) continue;
        if (blank_pending && !plain.empty()) plain.push_back(' ');
        blank_pending = false;
        append_utf8(plain, is_refused_in_file_names(point) ? '-' : point);
    }
    trim(plain);
    return plain;
}

std::string plain_file_name(std::string_view name, std::string_view extension, std::string_view name_of_nothing) {
    std::string plain = plain_name_part(name);
    if (ends_in(plain, extension)) {
        plain.erase(plain.size() - extension.size());
        trim(plain);
    }
    cut_on_character_edge(plain, kMostFileNameBytes - extension.size());
    trim(plain);
    if (plain.empty()) plain = name_of_nothing;
    return plain + std::string(extension);
}

std::string dataset_file_name(std::string_view name) { return plain_file_name(name, ".json", "business"); }

}  // namespace ondaro
