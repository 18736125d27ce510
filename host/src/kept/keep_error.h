#pragma once

#include <stdexcept>
#include <string>

namespace ondaro {

// Why a kept business could not be listed, made, opened or written, in words the page shows.
class KeepError : public std::runtime_error {
public:
    explicit KeepError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ondaro
