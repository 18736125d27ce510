#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "model/records.h"

namespace ondaro {

// The colour a stage's stamp takes from its lock: an unlocked, working stage is the accent.
std::string_view stageTone(const std::optional<StageLock>& lock);

// A stamp with the stage's name in the stage's tone.
nlohmann::json stageStamp(const Stage& stage);

}  // namespace ondaro
