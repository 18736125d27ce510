#pragma once

#include <string>

#include "model/app_state.h"

namespace ondaro {

// The business a state holds as a dataset file that any Ondaro loads: the ten
// collections in the samples' layout and the audit log after them, every time written as
// an absolute instant (ISO 8601 in UTC, to the millisecond; a time that could not be
// read as null). Loading the text gives back the same business with the same log. What
// belongs to one sitting at the screen rather than to the business starts afresh on
// loading, as it does for the samples: the persona (the owner), the toasts and the seen
// marks; and the id counter, which the reducer steps past any id a record already holds.
std::string datasetText(const AppState& state);

}  // namespace ondaro
