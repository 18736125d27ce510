#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ondaro {

// A label (a business's name or city) holds at most this many characters: far more than
// anyone types, so that whatever name the business carries can be kept.
inline constexpr std::size_t kMostLabelCharacters = 10'000;

// An argument that is missing or not what the command takes; the message names both.
class InvalidArgument : public std::runtime_error {
public:
    explicit InvalidArgument(const std::string& message) : std::runtime_error(message) {}
};

// The named arguments of one command, each read with the check its kind needs.
class CommandArguments {
public:
    CommandArguments(const nlohmann::json& args, std::string_view command) : args_(args), command_(command) {}

    const std::string& text(std::string_view name) const;
    // Nothing when the argument is absent.
    const std::string* optional_text(std::string_view name) const;
    const std::string& non_empty_text(std::string_view name) const;
    // Text of well-formed UTF-8 within `most_bytes`.
    const std::string& text_within(std::string_view name, std::size_t most_bytes) const;
    // A day of the calendar written "2027-01-31".
    const std::string& iso_date(std::string_view name) const;
    // One line of text a person typed, blank or not: no control characters, not too long.
    const std::string& line(std::string_view name) const;
    // Such a line that is not blank.
    const std::string& label(std::string_view name) const;
    // Exactly the form of id the host makes, so it is safe to make a file name of.
    const std::string& business_id(std::string_view name) const;
    const std::string& sample_name(std::string_view name) const;
    // A snapshot of a business as the core writes it, handed over as base64 text: its bytes.
    std::string snapshot(std::string_view name) const;
    std::optional<std::string> optional_snapshot(std::string_view name) const;
    // A JSON integer from 0 up.
    std::int64_t whole_number(std::string_view name) const;
    // A JSON array, whose items the caller checks.
    const nlohmann::json& list(std::string_view name) const;
    // A list of journal entries, each the text of {"action": {...}, "at": <whole ms>}.
    std::vector<std::string> journal_entries(std::string_view name) const;

    // Refuses the argument `name` for `problem`, in the words every refusal here takes.
    [[noreturn]] void refuse(std::string_view name, const std::string& problem) const;

private:
    const nlohmann::json& member(std::string_view name) const;

    const nlohmann::json& args_;
    std::string_view command_;
};

// True for the text of a JSON object with exactly the members "action", an object, and "at",
// a whole number.
bool is_journal_entry(std::string_view text);

}  // namespace ondaro
