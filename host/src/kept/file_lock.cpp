#include "file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ondaro {

// flock, not fcntl: closing any descriptor of a file drops all of a process's fcntl locks on
// it, SQLite's own included, while a flock belongs to this one descriptor alone.
FileLock::FileLock(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        outcome_ = errno == ENOENT ? Outcome::missing : Outcome::failed;
        problem_ = std::strerror(errno);
        return;
    }
    int result;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        outcome_ = Outcome::locked;
        return;
    }
    outcome_ = errno == EWOULDBLOCK ? Outcome::held_elsewhere : Outcome::failed;
    problem_ = std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(other.fd_), outcome_(other.outcome_), problem_(std::move(other.problem_)) {
    other.fd_ = -1;
}

bool FileLock::still_at(const std::string& path) const {
    struct stat held {};
    struct stat named {};
    if (fd_ < 0 || ::fstat(fd_, &held) != 0 || ::stat(path.c_str(), &named) != 0) return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino && held.st_nlink > 0;
}

}  // namespace ondaro
