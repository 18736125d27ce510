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

// The snapshot format this code writes, and the newest it reads. A change to the
// snapshot's shape takes the next number; a snapshot of a newer format is refused
// rather than read by guesswork.
inline constexpr int kSnapshotVersion = 1;
inline constexpr std::string_view kSnapshotKind = "ondaro.snapshot";

// The whole state and the counter's next value as JSON text:
//   {"kind": "ondaro.snapshot", "version": 1, "idCounter": 137,
//    "state": {business, stages, …, broadcasts (as the dataset writes them, times in
//              milliseconds or null), "viewer", "toasts", "seen": [[thread key, ms], …],
//              "raw": the dataset as loaded, "now": ms, "log": [entries]}}
// A byte that is not UTF-8 can only come from a caller other than the page, which
// hands the core JSON it has parsed; it is written as U+FFFD, as every view shows it.
std::string saveSnapshot(const AppState& state, const IdCounter& ids);

// The state and counter a snapshot holds, or the message that says why it cannot be
// read: not JSON, not a snapshot, of a newer format, or a member missing or wrong.
std::variant<KeptBusiness, std::string> loadSnapshot(std::string_view text);

}  // namespace ondaro
