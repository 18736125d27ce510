#pragma once

#include "keep/snapshot_generated.h"
#include "model/app_state.h"
#include "model/context.h"

namespace ondaro {

// The state and the counter's next value as the root of a snapshot, marked as written in
// format `version`.
flatbuffers::Offset<kept::Snapshot> writeSnapshot(flatbuffers::FlatBufferBuilder& builder, const AppState& state,
                                                  const IdCounter& ids, int version);

}  // namespace ondaro
