#pragma once

#include <string>

#include "keep/snapshot.h"
#include "reduce_fixture.h"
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

inline Push push(std::int64_t cid, const char* action) { return Push{cid, Json::parse(action)}; }

}  // namespace ondaro::sync::testing
