#include "sync/authority.h"

#include <algorithm>
#include <utility>

#include "reduce/decode_action.h"
#include "reduce/shared_ops.h"
#include "sync/acting_person.h"
#include "sync/device_sync.h"
#include "sync/order_fields.h"
#include "sync/permissions.h"
#include "sync/shared_parts.h"

namespace ondaro::sync {
namespace {

Timestamp lastLoggedAt(const AppState& state) { return state.log.empty() ? Timestamp() : state.log.back().at; }

// The toast an action left behind when it changed nothing the business shares: the
// reducer's refusal.
std::optional<std::string> refusalToast(const AppState& before, const AppState& after) {
  if (after.toasts.size() <= before.toasts.size()) return std::nullopt;
  return after.toasts.back().text;
}

constexpr const char* kTooOldToPlace =
    "This was done on this device before it last heard from the server, too long ago to be sure which order it "
    "meant. Do it again on the order.";

}  // namespace

BusinessAuthority::BusinessAuthority(KeptBusiness start, std::int64_t seq) : startSeq_(seq) {
  const Timestamp lastAt = lastLoggedAt(start.state);
  now_ = Point{commit(withoutDeviceParts(std::move(start.state))), start.ids, seq, lastAt};
}

std::optional<std::string> BusinessAuthority::replay(const Applied& entry) {
  if (entry.seq != now_.seq + 1) {
    return "Entry " + std::to_string(entry.seq) + " does not follow on from " + std::to_string(now_.seq);
  }
  const auto action = decodeAction(entry.action);
  if (!action) return "Entry " + std::to_string(entry.seq) + " holds an action that cannot be read";
  now_.state = applyAs(now_.state, entry.by, *action, entry.at, now_.ids);
  now_.seq = entry.seq;
  now_.lastAt = std::max(now_.lastAt, entry.at);
  beforeLast_.reset();
  remember(entry);
  return std::nullopt;
}

void BusinessAuthority::recallMoves(const std::vector<Applied>& older) {
  for (const Applied& entry : older) {
    if (entry.seq <= startSeq_) remember(entry);
  }
  // The memory holds each device's moves in the order they were made.
  for (auto& [device, moved] : moved_) {
    std::stable_sort(moved.begin(), moved.end(), [](const Moved& a, const Moved& b) { return a.seq < b.seq; });
  }
  rememberedLast_.reset();
  startSeq_ = 0;
}

void BusinessAuthority::remember(const Applied& entry) {
  const auto asked = entry.action.find(kAskedIdField);
  const auto given = entry.action.find("id");
  rememberedLast_.reset();
  if (asked == entry.action.end() || !asked->is_string() || given == entry.action.end() || !given->is_string()) return;
  moved_[entry.device].push_back(Moved{*asked, *given, entry.seq});
  rememberedLast_ = entry.device;
}

std::map<Id, Id> BusinessAuthority::movesUnheardAt(std::int64_t device, std::int64_t seq) {
  std::map<Id, Id> moves;
  const auto found = moved_.find(device);
  if (found == moved_.end()) return moves;
  // A device's pushes come in the order it dispatched them, at seqs that never go back:
  // what it had heard of by this one it had heard of by every later one.
  auto& moved = found->second;
  moved.erase(std::remove_if(moved.begin(), moved.end(), [&](const Moved& m) { return m.seq <= seq; }), moved.end());
  for (const Moved& m : moved) moves.emplace(m.asked, m.given);
  return moves;
}

std::variant<Applied, Refused> BusinessAuthority::decide(const Id& person, std::int64_t device, const Push& push,
                                                          Timestamp now) {
  // A push that does not read as an action is one no honest device sends: its own
  // reducer would have passed it over.
  if (push.seq < startSeq_ && namesAnOrder(push.action)) return Refused{push.cid, std::string(kTooOldToPlace)};
  Json named = withOrdersMoved(push.action, movesUnheardAt(device, push.seq));
  // Only the server says which id a device asked for.
  named.erase(kAskedIdField);
  const auto action = decodeAction(named);
  if (!action) return Refused{push.cid, std::nullopt};
  if (auto refusal = refusalFor(*now_.state, person, *action)) return Refused{push.cid, std::move(refusal)};

  const Timestamp at = std::max(now, now_.lastAt);
  IdCounter ids = now_.ids;
  StatePtr acted = reduceAs(now_.state, person, *action, at, ids);
  if (sameShared(*now_.state, *acted)) return Refused{push.cid, refusalToast(*now_.state, *acted)};

  Applied entry{now_.seq + 1, person, device, push.cid, at, std::move(named)};
  if (auto created = createdOrderId(*now_.state, *acted)) {
    const auto given = entry.action.find("id");
    if (given == entry.action.end() || *given != *created) {
      // Applied again with the id it got, so that the counter moves on here as it
      // does wherever the stored entry is replayed. The id it asked for stays beside
      // it: the device's later actions may name the order by it.
      if (given != entry.action.end()) {
        const Json asked = *given;
        entry.action[kAskedIdField] = asked;
      }
      entry.action["id"] = *created;
      ids = now_.ids;
      acted = reduceAs(now_.state, person, *decodeAction(entry.action), at, ids);
    }
  }
  const StatePtr next = withDevicePartsOf(now_.state, acted);
  beforeLast_ = now_;
  now_ = Point{next, ids, entry.seq, at};
  remember(entry);
  return entry;
}

void BusinessAuthority::undo() {
  if (!beforeLast_) return;
  if (rememberedLast_) moved_[*rememberedLast_].pop_back();
  rememberedLast_.reset();
  now_ = std::move(*beforeLast_);
  beforeLast_.reset();
}

const AppState& BusinessAuthority::state() const { return *now_.state; }

std::int64_t BusinessAuthority::seq() const { return now_.seq; }

std::string BusinessAuthority::snapshot() const { return saveSnapshot(*now_.state, now_.ids); }

bool BusinessAuthority::isPerson(const Id& person) const {
  return person == kOwnerViewer || indexById(now_.state->members, person).has_value();
}

}  // namespace ondaro::sync
