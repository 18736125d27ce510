#pragma once

#include <string>

#include "model/timestamp.h"

namespace ondaro {

// The one counter that numbers every record the reducer creates without being given
// an id. It lives outside the state: a reset of the state does not rewind it.
class IdCounter {
 public:
  IdCounter() = default;
  // Carries on from a kept business's counter.
  explicit IdCounter(int next) : next_(next) {}

  std::string take(char prefix) {
    std::string id(1, prefix);
    id += std::to_string(next_++);
    return id;
  }
  int peek() const { return next_; }

 private:
  int next_ = 100;
};

// What an action may read from the world: the clock at dispatch and the id counter.
struct Context {
  Timestamp now;
  IdCounter& ids;
};

}  // namespace ondaro
