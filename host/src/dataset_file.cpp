/*
 * Reads a chosen file into memory, checking in turn that it opens, is a regular file, is within
 * the size limit and holds UTF-8. The checks use the open descriptor and not the path, so they
 * concern the very file that is read. Each failure comes back as a sentence that starts with the
 * file's quoted name.
 */
#include "dataset_file.h"

#include "utf8.h"
#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ondaro {
namespace {

// Closes the file when it goes out of scope.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }

private:
    int fd_;
};

std::string quoted(const std::string& name) { return "“" + name + "”"; }

std::string reason(int error) { return std::strerror(error); }

}  // namespace

std::variant<ReadFile, std::string> read_dataset_file(const std::string& path) {
    ReadFile read{{}, name_of(path)};
    const std::string name = quoted(read.name);
    // Without O_NONBLOCK, opening a named pipe would wait for a writer before the regular-file
    // check could refuse it. O_CLOEXEC keeps the descriptor out of programs the host starts.
    OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.is_open()) return name + " could not be read: " + reason(errno);
    struct stat facts {};
    if (::fstat(file.fd(), &facts) != 0) return name + " could not be read: " + reason(errno);
    if (!S_ISREG(facts.st_mode)) return name + " is not a file";
    constexpr std::size_t kMegabyte = 1024 * 1024;
    const std::string too_large =
        name + " is larger than " + std::to_string(kMostDatasetFileBytes / kMegabyte) + " MB, more than any business";
    // Refuses by the reported size before memory is reserved for it; the test in the loop covers a
    // file that yields more than it reported.
    if (static_cast<std::size_t>(facts.st_size) > kMostDatasetFileBytes) return too_large;
    // The file may grow while it is read: no more than the limit and a chunk is read.
    read.text.reserve(static_cast<std::size_t>(facts.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.fd(), chunk, sizeof chunk);
        // A signal came before any byte was read, so the read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return name + " could not be read: " + reason(errno);
        if (got == 0) break;
        read.text.append(chunk, static_cast<std::size_t>(got));
        if (read.text.size() > kMostDatasetFileBytes) return too_large;
    }
    // Checked on the whole text, because a character may straddle two chunks.
    if (!is_utf8(read.text)) return name + " is not text: it holds bytes that are not UTF-8";
    return read;
}

}  // namespace ondaro
