/*
 * Checks a command's arguments one at a time, by name, and hands them back typed. The accessors
 * build on each other: `member` finds the value, `text` or `list` checks its type, and the
 * stricter ones add their own rule. A failed check throws InvalidArgument through `refuse`, so a
 * value that is returned has passed. Those that return a reference point into the JSON in `args_`
 * and must not be used after it is gone.
 */
#include "keep_arguments.h"

#include "base64.h"
#include "kept/business_id.h"
#include "kept/last_open.h"
#include "utf8.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace ondaro {
namespace {

// "YYYY-MM-DD" naming a day that is on the calendar.
bool is_iso_date(std::string_view text) {
    // The length is tested first, which keeps the fixed positions below within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (const std::size_t digit : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[digit] < '0' || text[digit] > '9') return false;
    }
    const auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const std::chrono::year_month_day date{std::chrono::year{number(0, 4)},
                                           std::chrono::month{static_cast<unsigned>(number(5, 2))},
                                           std::chrono::day{static_cast<unsigned>(number(8, 2))}};
    // Takes month lengths and leap years into account: 2028-02-29 passes, 2027-02-29 and
    // 2027-04-31 do not.
    return date.ok();
}

}  // namespace

// Must always throw: callers go straight on to use the value, as `member` does when it
// dereferences `found`.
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

// Null stands only for an absent argument. One that is present with another type, JSON null
// included, is refused by `text`.
const std::string* CommandArguments::optional_text(std::string_view name) const {
    return args_.contains(name) ? &text(name) : nullptr;
}

const std::string& CommandArguments::non_empty_text(std::string_view name) const {
    const auto& value = text(name);
    if (value.empty()) refuse(name, "it is empty");
    return value;
}

const std::string& CommandArguments::text_within(std::string_view name, std::size_t most_bytes) const {
    const auto& value = text(name);
    // The limit counts bytes, not characters, and comes before the UTF-8 check so that an
    // oversized text is not scanned.
    if (value.size() > most_bytes) refuse(name, "it is longer than " + std::to_string(most_bytes) + " bytes");
    if (!is_utf8(value)) refuse(name, "it holds bytes that are not UTF-8");
    return value;
}

const std::string& CommandArguments::iso_date(std::string_view name) const {
    const auto& value = text(name);
    if (!is_iso_date(value)) refuse(name, "expected a date written 2027-01-31");
    return value;
}

std::string CommandArguments::snapshot(std::string_view name) const {
    // Empty text would decode to no bytes without an error, so it is refused before decoding. The
    // result is returned by value because the decoded bytes exist nowhere in the JSON.
    auto bytes = decode_base64(non_empty_text(name));
    if (!bytes) refuse(name, "it is not base64 text");
    return std::move(*bytes);
}

std::optional<std::string> CommandArguments::optional_snapshot(std::string_view name) const {
    if (!args_.contains(name)) return std::nullopt;
    return snapshot(name);
}

const std::string& CommandArguments::line(std::string_view name) const {
    const auto& value = text(name);
    const auto points = code_points(value);
    if (std::any_of(points.begin(), points.end(), is_control)) refuse(name, "it holds a control character");
    // Counts code points and not bytes, so an "é" stored in two bytes counts once. Empty text
    // passes here; `label` is the stricter check.
    if (points.size() > kMostLabelCharacters) {
        refuse(name, "it is longer than " + std::to_string(kMostLabelCharacters) + " characters");
    }
    return value;
}

const std::string& CommandArguments::label(std::string_view name) const {
    const auto& value = line(name);
    const auto points = code_points(value);
    // all_of is true for an empty range, so empty text is refused as blank too.
    if (std::all_of(points.begin(), points.end(), is_space)) refuse(name, "it is blank");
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

std::int64_t CommandArguments::whole_number(std::string_view name) const {
    const auto& value = member(name);
    // The type comes first, so 2.0 is refused although its value is whole. A number above the
    // signed 64-bit range, such as 9223372036854775808, turns negative in the conversion and is
    // refused as well.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0) {
        refuse(name, std::string("expected a whole number from 0, got ") + (value.is_number() ? value.dump() : value.type_name()));
    }
    return value.get<std::int64_t>();
}

// Only the list itself is checked; its elements are left to the caller, as in `journal_entries`.
const nlohmann::json& CommandArguments::list(std::string_view name) const {
    const auto& value = member(name);
    if (!value.is_array()) refuse(name, std::string("expected a list, got ") + value.type_name());
    return value;
}

std::vector<std::string> CommandArguments::journal_entries(std::string_view name) const {
    const auto& value = list(name);
    std::vector<std::string> entries;
    entries.reserve(value.size());
    // One bad entry refuses the whole list. The message counts from 0, so the first is reported as
    // "entry 0".
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto& entry = value[i];
        const std::string where = "entry " + std::to_string(i) + " ";
        if (!entry.is_string()) refuse(name, where + "is not text but " + entry.type_name());
        const auto& text = entry.get_ref<const std::string&>();
        if (!is_journal_entry(text)) {
            refuse(name, where + "is not a JSON object of exactly `action` (an object) and `at` (whole milliseconds)");
        }
        // The text is kept as it was sent and not written anew from the parsed JSON, so spacing
        // and key order survive.
        entries.push_back(text);
    }
    return entries;
}

bool is_journal_entry(std::string_view text) {
    const auto entry = nlohmann::json::parse(text, nullptr, false);
    // Two members in all, with both names found below, rules out any further key: {"action": {},
    // "at": 5} passes, and adding "by" fails it.
    if (!entry.is_object() || entry.size() != 2) return false;
    const auto action = entry.find("action");
    const auto at = entry.find("at");
    // Each lookup is compared with end() before it is dereferenced, so this order matters. A
    // fractional `at` such as 1.5 is refused, a negative whole number is not.
    return action != entry.end() && action->is_object() && at != entry.end() && at->is_number_integer();
}

}  // namespace ondaro
