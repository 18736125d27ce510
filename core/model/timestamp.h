#pragma once

#include <cstdint>

namespace ondaro {

// An instant in milliseconds since the epoch. A dataset time that cannot be read
// gives an invalid timestamp rather than a made-up instant.
class Timestamp {
 public:
  constexpr Timestamp() = default;
  constexpr explicit Timestamp(std::int64_t ms) : ms_(ms), valid_(true) {}
  static constexpr Timestamp invalid() { return Timestamp(); }

  constexpr bool valid() const { return valid_; }
  constexpr std::int64_t ms() const { return ms_; }

  friend constexpr bool operator==(Timestamp a, Timestamp b) {
    return a.valid_ == b.valid_ && (!a.valid_ || a.ms_ == b.ms_);
  }
  // Invalid instants sort before every valid one, so they never count as "later".
  friend constexpr bool operator<(Timestamp a, Timestamp b) {
    if (!a.valid_ || !b.valid_) return !a.valid_ && b.valid_;
    return a.ms_ < b.ms_;
  }
  friend constexpr bool operator>(Timestamp a, Timestamp b) { return b < a; }
  friend constexpr bool operator<=(Timestamp a, Timestamp b) { return !(b < a); }
  friend constexpr bool operator>=(Timestamp a, Timestamp b) { return !(a < b); }

 private:
  std::int64_t ms_ = 0;
  bool valid_ = false;
};

constexpr std::int64_t kMsPerMinute = 60'000;
constexpr std::int64_t kMsPerHour = 3'600'000;
constexpr std::int64_t kMsPerDay = 86'400'000;

}  // namespace ondaro
