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
  return "mute";
}

nlohmann::json stageStamp(const Stage& stage) {
  return {{"tone", stageTone(stage.lock)}, {"text", stage.name}};
}

}  // namespace ondaro
