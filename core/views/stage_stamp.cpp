/*
 * Writes a stage's name with a tone picked from its lock, or null where there is no stage to show.
 */
#include "views/stage_stamp.h"

namespace ondaro {

std::string_view stageTone(const std::optional<StageLock>& lock) {
  if (!lock) return "accent";
  switch (*lock) {
    case StageLock::New:
      return "mute";
    case StageLock::Delivered:
    case StageLock::Paid:
      return "ok";
    case StageLock::Billed:
      return "due";
  }
  // The switch has no default, so a lock value outside its cases ends up here with the muted tone.
  return "mute";
}

void writeStageStamp(JsonWriter& out, const Stage& stage) {
  JsonObject(out).field("tone", stageTone(stage.lock)).field("text", stage.name);
}

void writeStageStamp(JsonWriter& out, const Stage* stage) {
  if (stage) {
    writeStageStamp(out, *stage);
  } else {
    out.null();
  }
}

}  // namespace ondaro
