#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ondaro {

// No business moved in or out as a file is larger: a business of 10,000 orders takes a
// few megabytes.
inline constexpr std::size_t kMostDatasetFileBytes = 64 * 1024 * 1024;

// Writes `text` to `path` whole or not at all: into a new file beside it, flushed to the
// disk, then renamed over `path`, so that a full disk or a crash leaves the file that was
// there (or none), never half a file. Nothing once the file is in place, else why not, in
// words a person reads; the file beside it is gone either way.
std::optional<std::string> write_file_whole(const std::string& path, std::string_view text);

struct ReadFile {
    std::string text;
    // The file's name without its folder.
    std::string name;
};

// The text of the dataset file at `path`: a regular file of at most kMostDatasetFileBytes
// holding UTF-8 text; else why it cannot be read, in words a person reads.
std::variant<ReadFile, std::string> read_dataset_file(const std::string& path);

}  // namespace ondaro
