#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "model/app_state.h"
#include "model/context.h"

namespace ondaro {

// A business as it is kept between runs: its whole state and the counter that
// numbers the records it creates next.
struct KeptBusiness {
  AppState state;
  IdCounter ids;
};

// The snapshot format this code writes, and the newest it reads. A change that an older
// Ondaro would misread takes the next number; a snapshot of a newer format is refused
// rather than read by guesswork.
inline constexpr int kSnapshotVersion = 2;

// The whole state and the counter's next value, laid out as keep/snapshot_frame.h says
// so that opening reads it without parsing. Texts are kept byte for byte; the dataset as
// loaded goes whole unless the state holds only the name it is kept apart under.
std::string saveSnapshot(const AppState& state, const IdCounter& ids);

// The state and counter a snapshot holds, or the message that says why it cannot be
// read: not a snapshot, of a newer format or one no longer read, damaged, or holding a
// value this version of Ondaro does not know. A snapshot that names its dataset gives a
// state that names it too.
std::variant<KeptBusiness, std::string> loadSnapshot(std::string_view bytes);

}  // namespace ondaro
