#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace ondaro {

// What a command answers: a JSON value, or an error that the page receives as a JSON string.
struct Reply {
    bool ok;
    nlohmann::json value;
};

inline Reply success(nlohmann::json value) { return {true, std::move(value)}; }

inline Reply failure(std::string message) { return {false, std::move(message)}; }

// Takes a command's answer: at once, or later for a command that waits for the person.
using ReplyTo = std::function<void(Reply)>;

}  // namespace ondaro
