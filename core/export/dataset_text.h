#pragma once

#include <string>

#include "model/app_state.h"

namespace ondaro {

// The business a state holds as a dataset file that any Ondaro loads: the ten
// collections in the samples' layout, every time written as an absolute instant (ISO
// 8601 in UTC, to the millisecond; a time that could not be read as null). Loading the
// text gives back the same business. What a dataset does not hold starts afresh on
// loading, as it does for the samples: the persona (the owner), the toasts, the seen
// marks, the audit log (seeded again from the threads) and the id counter.
std::string datasetText(const AppState& state);

}  // namespace ondaro
