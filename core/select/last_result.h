#pragma once

#include <optional>
#include <utility>

namespace ondaro {

// The last result of a costly computation and the inputs it came from. The state is
// immutable and shares what did not change, so a view drawn again from a state whose
// inputs are the very same lists gets the result back without redoing the work. A key
// holds copies of the lists it compares (which share their storage), so their storage
// cannot be freed and reused by other lists while it is remembered.
template <class Key, class Value>
class LastResult {
 public:
  template <class Compute>
  const Value& get(const Key& key, Compute compute) {
    if (!key_ || !(*key_ == key)) {
      value_ = compute();
      key_ = key;
    }
    return value_;
  }

 private:
  std::optional<Key> key_;
  Value value_{};
};

}  // namespace ondaro
