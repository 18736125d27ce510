#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace ondaro {

// What a command answers: a JSON value, or an error that the page receives as a JSON string.
struct Reply {
    bool ok;
    nlohmann::json value;
};

inline Reply success(nlohmann::json value) { return {true, std::move(value)}; }

inline Reply failure(std::string message) { return {false, std::move(message)}; }

}  // namespace ondaro
