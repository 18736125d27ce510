#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace ondaro {

// No business moved in or out as a file is larger: a business of 10,000 orders takes a
// few megabytes.
inline constexpr std::size_t kMostDatasetFileBytes = 64 * 1024 * 1024;

struct ReadFile {
    std::string text;
    // The file's name without its folder.
    std::string name;
};

// The text of the dataset file at `path`: a regular file of at most kMostDatasetFileBytes
// holding UTF-8 text; else why it cannot be read, in words a person reads.
std::variant<ReadFile, std::string> read_dataset_file(const std::string& path);

}  // namespace ondaro
