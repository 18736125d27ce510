#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ondaro {

// A file that takes the place of `path` only once it is complete: it is written under a new
// name beside `path` (a dot name ending ".part", in the same folder so that the rename cannot
// cross file systems), flushed to the disk, then renamed over `path`. A full disk, a failed
// writer or a crash leaves the file that was there (or none), never half a file; until it is
// put in place, the file beside goes with this object.
class FileBeside {
public:
    // A new empty file beside `path` that no one else holds, or the errno of why none could
    // be made (the folder cannot be written, or is not there).
    static std::variant<FileBeside, int> make(const std::string& path);

    FileBeside(FileBeside&& other) noexcept;
    FileBeside& operator=(FileBeside&&) = delete;
    FileBeside(const FileBeside&) = delete;
    ~FileBeside();

    // Where the file is written until it is put in place.
    const std::string& partial_path() const { return partial_; }

    // Appends `text`; nothing, or why it could not be written.
    std::optional<std::string> write(std::string_view text);
    // Lets another writer fill the file by its path (a print job): this one closes its own.
    void hand_over();
    // Makes what was written durable, then renames the file over `path`: after this the
    // file at `path` is the new one, on the disk, even across a power cut. Nothing, or why not.
    std::optional<std::string> put_in_place();

private:
    FileBeside(std::string path, std::string partial, int fd) : path_(std::move(path)), partial_(std::move(partial)), fd_(fd) {}
    std::string problem(int error) const;

    std::string path_;
    std::string partial_;
    int fd_ = -1;
    bool in_place_ = false;
};

// Writes `text` to `path` whole or not at all, through a FileBeside. Nothing once the file is
// in place, else why not, in words a person reads.
std::optional<std::string> write_file_whole(const std::string& path, std::string_view text);

// The file's name without its folder.
std::string name_of(const std::string& path);
std::string folder_of(const std::string& path);

}  // namespace ondaro
