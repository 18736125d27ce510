#pragma once

#include <optional>
#include <string_view>


#include "model/records.h"
#include "views/json_writer.h"

namespace ondaro {

// The colour a stage's stamp takes from its lock: an unlocked, working stage is the accent.
std::string_view stageTone(const std::optional<StageLock>& lock);

// A stamp with the stage's name in the stage's tone.
void writeStageStamp(JsonWriter& out, const Stage& stage);
// The same, or null for an order whose stage no longer exists.
void writeStageStamp(JsonWriter& out, const Stage* stage);

}  // namespace ondaro
