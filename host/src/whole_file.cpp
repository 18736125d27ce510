#include "whole_file.h"

#include "business_file_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ondaro {
namespace {

std::string quoted(const std::string& name) { return "“" + name + "”"; }

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t wrote = ::write(fd, text.data(), text.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = ENOSPC;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// Flushes the file at `path` to the disk; false with errno set when it could not be.
bool flush_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return flushed;
}

// The rename is on the disk once the folder that holds the name is.
void flush_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The name beside `name`: "." + name + ".<pid>-<attempt>.part", with `name` cut (on a
// character's edge) so that the whole still fits in a file name when `name` itself fills one.
std::string partial_name(const std::string& name, int attempt) {
    std::string tail(".");
    tail.append(std::to_string(::getpid())).append("-").append(std::to_string(attempt)).append(".part");
    std::string kept = name;
    cut_on_character_edge(kept, kMostFileNameBytes - 1 - tail.size());
    std::string partial(".");
    partial.append(kept).append(tail);
    return partial;
}

}  // namespace

std::string name_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::variant<FileBeside, int> FileBeside::make(const std::string& path) {
    const std::string folder = folder_of(path) + "/";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string partial = folder + partial_name(name_of(path), attempt);
        // The same permissions a new file of the person's gets.
        const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return FileBeside(path, std::move(partial), fd);
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

FileBeside::FileBeside(FileBeside&& other) noexcept
    : path_(std::move(other.path_)), partial_(std::move(other.partial_)), fd_(other.fd_), in_place_(other.in_place_) {
    other.fd_ = -1;
    other.in_place_ = true;
}

FileBeside::~FileBeside() {
    if (fd_ >= 0) ::close(fd_);
    if (!in_place_) ::unlink(partial_.c_str());
}

std::string FileBeside::problem(int error) const {
    return quoted(name_of(path_)) + " could not be written: " + std::strerror(error);
}

std::optional<std::string> FileBeside::write(std::string_view text) {
    if (fd_ < 0) return problem(EBADF);
    if (!write_all(fd_, text)) return problem(errno);
    return std::nullopt;
}

void FileBeside::hand_over() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::optional<std::string> FileBeside::put_in_place() {
    if (fd_ >= 0) {
        const bool flushed = ::fsync(fd_) == 0;
        const int flush_error = errno;
        const int fd = fd_;
        fd_ = -1;
        // Closing can report a write that did not reach the file.
        if (::close(fd) != 0) return problem(errno);
        if (!flushed) return problem(flush_error);
    } else if (!flush_file(partial_)) {
        return problem(errno);
    }
    if (::rename(partial_.c_str(), path_.c_str()) != 0) return problem(errno);
    in_place_ = true;
    flush_folder(folder_of(path_));
    return std::nullopt;
}

std::optional<std::string> write_file_whole(const std::string& path, std::string_view text) {
    auto made = FileBeside::make(path);
    if (const int* error = std::get_if<int>(&made)) {
        return quoted(name_of(path)) + " could not be written: " + std::strerror(*error);
    }
    auto& file = std::get<FileBeside>(made);
    if (auto problem = file.write(text)) return problem;
    return file.put_in_place();
}

}  // namespace ondaro
