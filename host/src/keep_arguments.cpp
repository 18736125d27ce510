/*
 * Reads a command's JSON arguments, turning anything missing or malformed into an InvalidArgument
 * that names the argument and the command. The readers build on each other: member finds the
 * value, text checks its type, and the stricter readers add their own rule to that. Those
 * returning references point into the caller's JSON, which must outlive their use; snapshots and
 * journal entries are copied out.
 */
#include "keep_arguments.h"

#include "base64.h"
#include "kept/business_id.h"
#include "kept/last_open.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace ondaro {
namespace {

// The code points of valid UTF-8, which is all the JSON reader lets through.
std::vector<std::uint32_t> code_points(std::string_view text) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or
        // four bytes. For C3 A9, the lead gives 3, and 3 << 6 joined with 0x29 gives 0xE9.
        std::uint32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The second bound keeps a sequence cut off at the end from reading past the text.
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

bool is_control(std::uint32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

// White space as a text field's trim() sees it.
bool is_space(std::uint32_t point) {
    return point == ' ' || point == 0xA0 || point == 0x1680 || (point >= 0x2000 && point <= 0x200A) ||
           point == 0x2028 || point == 0x2029 || point == 0x202F || point == 0x205F || point == 0x3000 ||
           point == 0xFEFF;
}

}  // namespace

void CommandArguments::refuse(std::string_view name, const std::string& problem) const {
    throw InvalidArgument("invalid argument `" + std::string(name) + "` for command `" +
                          std::string(command_) + "`: " + problem);
}

const nlohmann::json& CommandArguments::member(std::string_view name) const {
    const auto found = args_.find(name);
    if (found == args_.end()) refuse(name, "it is missing");
    return *found;
}

const std::string& CommandArguments::text(std::string_view name) const {
    const auto& value = member(name);
    if (!value.is_string()) refuse(name, std::string("expected text, got ") + value.type_name());
    return value.get_ref<const std::string&>();
}

const std::string* CommandArguments::optional_text(std::string_view name) const {
    // Only absence gives null. An argument that is present but not text, JSON null included, is
    // still refused.
    return args_.contains(name) ? &text(name) : nullptr;
}

const std::string& CommandArguments::non_empty_text(std::string_view name) const {
    const auto& value = text(name);
    if (value.empty()) refuse(name, "it is empty");
    return value;
}

std::string CommandArguments::snapshot(std::string_view name) const {
    // Empty text would decode successfully to no bytes, so it is ruled out before decoding; a
    // snapshot returned from here holds at least one byte.
    auto bytes = decode_base64(non_empty_text(name));
    if (!bytes) refuse(name, "it is not base64 text");
    return std::move(*bytes);
}

std::optional<std::string> CommandArguments::optional_snapshot(std::string_view name) const {
    if (!args_.contains(name)) return std::nullopt;
    return snapshot(name);
}

const std::string& CommandArguments::label(std::string_view name) const {
    const auto& value = text(name);
    const auto points = code_points(value);
    // all_of holds for an empty list, so this refuses the empty label as well. Tabs and line
    // breaks are not in is_space; a label made of them is refused as control characters instead.
    if (std::all_of(points.begin(), points.end(), is_space)) refuse(name, "it is blank");
    if (std::any_of(points.begin(), points.end(), is_control)) refuse(name, "it holds a control character");
    // The limit counts code points, not bytes: a hundred two-byte letters fill 200 bytes and still
    // pass.
    if (points.size() > kMostLabelCharacters) {
        refuse(name, "it is longer than " + std::to_string(kMostLabelCharacters) + " characters");
    }
    return value;
}

const std::string& CommandArguments::business_id(std::string_view name) const {
    const auto& value = text(name);
    if (!is_business_id(value)) refuse(name, "not a business id");
    return value;
}

const std::string& CommandArguments::sample_name(std::string_view name) const {
    const auto& value = text(name);
    if (!is_sample_name(value)) refuse(name, "not a sample's name");
    return value;
}

// The list is taken whole or not at all, since the first bad entry throws, with its zero-based
// position in the message. An empty list is accepted and gives no entries.
std::vector<std::string> CommandArguments::journal_entries(std::string_view name) const {
    const auto& value = member(name);
    if (!value.is_array()) refuse(name, std::string("expected a list, got ") + value.type_name());
    std::vector<std::string> entries;
    entries.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto& entry = value[i];
        const std::string where = "entry " + std::to_string(i) + " ";
        if (!entry.is_string()) refuse(name, where + "is not text but " + entry.type_name());
        const auto& text = entry.get_ref<const std::string&>();
        if (!is_journal_entry(text)) {
            refuse(name, where + "is not a JSON object of exactly `action` (an object) and `at` (whole milliseconds)");
        }
        entries.push_back(text);
    }
    return entries;
}

bool is_journal_entry(std::string_view text) {
    const auto entry = nlohmann::json::parse(text, nullptr, false);
    if (!entry.is_object() || entry.size() != 2) return false;
    const auto action = entry.find("action");
    const auto at = entry.find("at");
    // A number written with a fraction or exponent, even 1.0, is read as floating point and fails
    // here.
    return action != entry.end() && action->is_object() && at != entry.end() && at->is_number_integer();
}

}  // namespace ondaro
