#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "keep/snapshot.h"
#include "reduce/actions.h"
#include "reduce/reduce.h"
#include "sync/protocol.h"

namespace ondaro::sync {

// One of the device's own actions the server has not decided yet.
struct PendingAction {
  std::int64_t cid = 0;
  Json action;
  Timestamp at;  // the clock it was applied at here
  std::int64_t seq = 0;  // the confirmed seq when it was dispatched
};

// A device's side of a connected business: the confirmed state, its own actions the
// server has not decided, and the current state the screens draw.
class DeviceSync {
 public:
  DeviceSync(KeptBusiness confirmed, std::int64_t seq, Id person, std::int64_t device,
             std::vector<PendingAction> pending, std::int64_t nextCid);

  // An action dispatched on this device at `now`: applied at once. Gives the push to
  // send when it changed what the business shares; nothing when it changed only this
  // device's parts or nothing at all. `changed` says whether current changed. A new
  // order's push carries the id it got here.
  struct Dispatched {
    bool changed = false;
    std::optional<Push> push;
  };
  Dispatched dispatch(const Json& actionJson, Timestamp now);

  // The server's answers. `moved` lists this device's new orders that now have another
  // id than the one they had here (the server's, or the next free one when another
  // device's order took it first): whatever shows the order follows it. The moves
  // hold all at once, as one map: an order may take the id another of them leaves.
  struct Received {
    bool changed = false;
    std::vector<std::pair<Id, Id>> moved;  // from, to
  };
  Received receive(const Applied& entry);
  Received receive(const Refused& refusal);
  // A welcome with a snapshot: the device starts over from it, keeping what it waits for
  // but its actions up to `decidedCid`, which the server decided before the snapshot.
  bool restart(KeptBusiness confirmed, std::int64_t seq, std::int64_t decidedCid = 0);

  const StatePtr& current() const;
  const AppState& confirmed() const;
  const IdCounter& confirmedIds() const;
  std::int64_t seq() const;
  const Id& person() const;
  std::int64_t device() const;
  const std::deque<PendingAction>& pending() const;
  std::int64_t nextCid() const;
  // The confirmed state with this device's viewer and seen marks, to keep as the
  // business's snapshot at `seq`.
  std::string confirmedSnapshot() const;

 private:
  // Current again from confirmed and every pending action; notes in `moved` each of
  // this device's new orders whose id changed. A pending action names this device's
  // new orders as it was dispatched: it is applied naming them as the server will.
  void rebuild(std::vector<std::pair<Id, Id>>& moved);
  void forgetMovesEveryPendingHeardOf();
  void show(const std::string& toast);

  StatePtr confirmed_;
  IdCounter confirmedIds_;
  std::int64_t seq_;
  Id person_;
  std::int64_t device_;
  std::deque<PendingAction> pending_;
  std::int64_t nextCid_;
  StatePtr current_;
  IdCounter currentIds_;
  // The id each pending new order has on this device now, by cid.
  std::map<std::int64_t, Id> shownOrderIds_;
  // This device's confirmed new orders that got another id than the one they asked
  // for, at that entry's seq, while a pending action dispatched before it waits.
  struct Moved {
    Id asked;
    Id given;
    std::int64_t seq = 0;
  };
  std::vector<Moved> moved_;
};

// The bytes every device and the server agree on: the core's snapshot of the state
// with the device's own parts (viewer, toasts, seen marks) and the dataset as loaded left
// out.
std::string sharedStateBytes(const AppState& state, const IdCounter& ids);

// The state as applied by `person` at `at`: the viewer is that person for the action,
// and the state's own viewer, toasts and seen marks come back as they were.
StatePtr applyAs(const StatePtr& state, const Id& person, const Action& action, Timestamp at, IdCounter& ids);

}  // namespace ondaro::sync
