#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "keep/snapshot.h"
#include "reduce/reduce.h"
#include "sync/protocol.h"

namespace ondaro::sync {

// One business as the server holds it: the authoritative state, its counter and its
// newest seq. Decides each pushed action; storing and sending are the caller's.
class BusinessAuthority {
 public:
  // From a kept business (a snapshot the owner uploaded, or the server's own newest
  // one) at that seq. The device's own parts (viewer, toasts, seen marks) are cleared.
  BusinessAuthority(KeptBusiness start, std::int64_t seq);

  // Applies an entry read back from the server's log, as it was applied the first
  // time. Gives the message that says why when it does not follow on.
  std::optional<std::string> replay(const Applied& entry);

  // The person's pushed action at the server's clock `now`: the entry to store and
  // send to every device, or the refusal for the sender alone. An accepted entry is
  // already applied here; the caller stores it before anyone hears of it, and calls
  // `undo` if storing it failed.
  std::variant<Applied, Refused> decide(const Id& person, std::int64_t device, const Push& push, Timestamp now);
  void undo();

  const AppState& state() const;
  std::int64_t seq() const;
  // The snapshot a joining device starts from.
  std::string snapshot() const;
  // The people who may hold a session now: the owner and every member not removed.
  bool isPerson(const Id& person) const;

 private:
  struct Point {
    StatePtr state;
    IdCounter ids;
    std::int64_t seq = 0;
    Timestamp lastAt;
  };
  Point now_;
  std::optional<Point> beforeLast_;
};

}  // namespace ondaro::sync
