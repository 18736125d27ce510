#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ondaro {

// The business the window showed last: a kept one by its id, or a sample by its name.
struct LastOpen {
    enum class Kind { kept, demo };
    Kind kind;
    std::string name;

    bool operator==(const LastOpen&) const = default;
};

// A sample's name as the page asks for it: 1 to 40 of a-z, 0-9, "-" and "_".
bool is_sample_name(std::string_view text);

// What the folder's record says; nothing when there is none or it cannot be read.
std::optional<LastOpen> read_last_open(const std::string& folder);

// Replaces the record as one step: a crash leaves the old record or the new, never a torn
// one. The folder must exist. Throws KeepError.
void write_last_open(const std::string& folder, const LastOpen& last);

}  // namespace ondaro
