#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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

  // The entries from before the state this authority started from in which a device's
  // new order got another id than it asked for (those whose action holds the id it asked
  // for), read back from the log: with them every push, however old, names its orders
  // as the device meant.
  void recallMoves(const std::vector<Applied>& older);

  // The person's pushed action at the server's clock `now`: the entry to store and
  // send to every device, or the refusal for the sender alone. An accepted entry is
  // already applied here; the caller stores it before anyone hears of it, and calls
  // `undo` if storing it failed. An action the device dispatched before it heard that
  // one of its new orders got another id names the order by the id it asked for: it is
  // applied, and stored, naming the order's own id.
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
  // One of a device's new orders that got another id than the one it asked for, at
  // that entry's seq.
  struct Moved {
    Id asked;
    Id given;
    std::int64_t seq = 0;
  };
  void remember(const Applied& entry);
  // The moves the device had not heard of when it dispatched at `seq`.
  std::map<Id, Id> movesUnheardAt(std::int64_t device, std::int64_t seq);

  Point now_;
  std::optional<Point> beforeLast_;
  // By device. Unless they were recalled, entries before the state this authority
  // started from are not among them: a push dispatched before it that names an order is
  // then refused.
  std::map<std::int64_t, std::vector<Moved>> moved_;
  std::int64_t startSeq_;
  // The device whose move the last decided entry added, for `undo`.
  std::optional<std::int64_t> rememberedLast_;
};

}  // namespace ondaro::sync
