#include "dataset_file.h"

#include "utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ondaro {
namespace {

// Closes the file when it goes out of scope, unless it was closed already.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }
    // False when closing reported a write that did not reach the file.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string quoted(const std::string& name) { return "“" + name + "”"; }

std::string reason(int error) { return std::strerror(error); }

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

// A new file in `folder` that no one else holds, made with the same permissions a new file
// of the person's gets, and its path.
OpenFile new_file_beside(const std::string& path, std::string& made) {
    const std::string stem = folder_of(path) + "/." + name_of(path) + "." + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = stem + std::to_string(attempt) + ".part";
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return OpenFile(fd);
    }
    return OpenFile(-1);
}

// The rename is on the disk once the folder that holds the name is.
void flush_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> write_file_whole(const std::string& path, std::string_view text) {
    const std::string name = quoted(name_of(path));
    std::string partial;
    OpenFile file = new_file_beside(path, partial);
    if (!file.is_open()) return name + " could not be written: " + reason(errno);
    const bool written = write_all(file.fd(), text) && ::fsync(file.fd()) == 0;
    const int write_error = errno;
    if (!file.close() || !written) {
        const int error = written ? errno : write_error;
        ::unlink(partial.c_str());
        return name + " could not be written: " + reason(error);
    }
    if (::rename(partial.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(partial.c_str());
        return name + " could not be written: " + reason(error);
    }
    flush_folder(folder_of(path));
    return std::nullopt;
}

std::variant<ReadFile, std::string> read_dataset_file(const std::string& path) {
    ReadFile read{{}, name_of(path)};
    const std::string name = quoted(read.name);
    OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.is_open()) return name + " could not be read: " + reason(errno);
    struct stat facts {};
    if (::fstat(file.fd(), &facts) != 0) return name + " could not be read: " + reason(errno);
    if (!S_ISREG(facts.st_mode)) return name + " is not a file";
    constexpr std::size_t kMegabyte = 1024 * 1024;
    const std::string too_large =
        name + " is larger than " + std::to_string(kMostDatasetFileBytes / kMegabyte) + " MB, more than any business";
    if (static_cast<std::size_t>(facts.st_size) > kMostDatasetFileBytes) return too_large;
    // The file may grow while it is read: no more than the limit and a chunk is read.
    read.text.reserve(static_cast<std::size_t>(facts.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.fd(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return name + " could not be read: " + reason(errno);
        if (got == 0) break;
        read.text.append(chunk, static_cast<std::size_t>(got));
        if (read.text.size() > kMostDatasetFileBytes) return too_large;
    }
    if (!is_utf8(read.text)) return name + " is not text: it holds bytes that are not UTF-8";
    return read;
}

}  // namespace ondaro
