#pragma once

#include <nlohmann/json.hpp>

namespace ondaro::fuzzing {

// The two sample datasets, read once.
const nlohmann::ordered_json& kulfiDataset();
const nlohmann::ordered_json& tiffinDataset();

}  // namespace ondaro::fuzzing
