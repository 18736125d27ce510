#pragma once

#include "keep/snapshot.h"
#include "keep/snapshot_generated.h"

namespace ondaro {

// The business a verified snapshot holds, but for the dataset as loaded, which follows the
// buffer; throws a DatasetError naming the first value this version of Ondaro cannot take
// (a kind it does not know, an id counter out of range).
KeptBusiness readSnapshot(const kept::Snapshot& snapshot);

}  // namespace ondaro
