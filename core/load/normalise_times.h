#pragma once

#include <nlohmann/json.hpp>

#include "model/timestamp.h"

namespace ondaro {

// A copy of any part of a dataset with every time member (at, due, createdAt,
// billedAt, eta) resolved against one now: a number of milliseconds, or null
// where the time cannot be read. Member order is kept.
nlohmann::ordered_json normaliseTimes(const nlohmann::ordered_json& value, Timestamp now);

bool isTimeMember(std::string_view name);

}  // namespace ondaro
