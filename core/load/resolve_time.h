#pragma once

#include <nlohmann/json.hpp>

#include "model/timestamp.h"

namespace ondaro {

// Reads one dataset time: a relative time such as "-3d", "+2h" or "+40m" counted
// from now, else an ISO 8601 date (midnight UTC) or date-time (local time without
// an offset), or a JSON number of milliseconds. Anything else is invalid.
Timestamp resolveTime(const nlohmann::ordered_json& value, Timestamp now);

}  // namespace ondaro
