#pragma once

#include <string>

namespace ondaro {

// An exclusive advisory lock (flock) on a file, held while this object lives: two Ondaro
// processes never write one business at once. Taking it never waits.
class FileLock {
public:
    enum class Outcome { locked, held_elsewhere, missing, failed };

    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;

    Outcome outcome() const { return outcome_; }
    // The system's words for a failure.
    const std::string& problem() const { return problem_; }
    // True while `path` still names the locked file: neither removed nor replaced since.
    bool still_at(const std::string& path) const;

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::failed;
    std::string problem_;
};

}  // namespace ondaro
