#pragma once

#include <string>

#include "keep/snapshot.h"
#include "reduce_fixture.h"
#include "sync/device_sync.h"
#include "sync/protocol.h"

namespace ondaro::sync::testing {

using reducing::Json;
using reducing::kLoadedAt;

// A kept business as the owner uploads it: the sample loaded, through its snapshot's bytes.
inline KeptBusiness keptSample(const Json& dataset) {
  const StatePtr state = reducing::loadState(dataset);
  auto loaded = loadSnapshot(saveSnapshot(*state, IdCounter()));
  return std::get<KeptBusiness>(std::move(loaded));
}

inline KeptBusiness keptSample(const char* name) { return keptSample(reducing::sampleJson(name)); }

// A push dispatched on a device that held `seq`.
inline Push push(std::int64_t cid, const char* action, std::int64_t seq = 0) { return Push{cid, Json::parse(action), seq}; }

// A business's snapshot (the server's) as the bytes every device must hold.
inline std::string sharedBytesOf(const std::string& snapshot) {
  const auto kept = std::get<KeptBusiness>(loadSnapshot(snapshot));
  return sharedStateBytes(kept.state, kept.ids);
}

}  // namespace ondaro::sync::testing
