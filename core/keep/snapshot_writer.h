#pragma once

#include <cstdint>

#include "keep/snapshot_generated.h"
#include "model/app_state.h"
#include "model/context.h"

namespace ondaro {

// The state and the counter's next value as the root of a snapshot, marked as written in
// format `version`, and followed by a dataset text of `datasetLength` bytes (0 when the
// dataset is held apart). The dataset as loaded is not written here.
flatbuffers::Offset<kept::Snapshot> writeSnapshot(flatbuffers::FlatBufferBuilder& builder, const AppState& state,
                                                  const IdCounter& ids, int version, std::uint64_t datasetLength);

}  // namespace ondaro
