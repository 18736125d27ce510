#pragma once

#include <stdexcept>

namespace ondaro {

// A dataset that cannot be loaded; the message names what is wrong and where.
class DatasetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ondaro
