/*
 * Keeps a device usable while its actions wait for the server. There are two states: confirmed_,
 * built from the server's entries in seq order, and current_, which is confirmed_ with the pending
 * actions applied on top. dispatch applies an action to current_ at once and queues it if it
 * changes shared data. Each answer from the server updates confirmed_ or drops a pending action,
 * and rebuild then derives current_ afresh. As a replay can give a new order another id, the code
 * tracks the id asked for, the id shown and the id given.
 */
#include "sync/device_sync.h"

#include <algorithm>
#include <utility>

#include "reduce/decode_action.h"
#include "reduce/shared_ops.h"
#include "select/identity.h"
#include "sync/acting_person.h"
#include "sync/order_fields.h"
#include "sync/permissions.h"
#include "sync/shared_parts.h"

namespace ondaro::sync {
namespace {

StatePtr withToast(const AppState& state, Toast toast) {
  AppState draft = state;
  draft.toasts = draft.toasts.pushedBack(std::move(toast));
  return commit(std::move(draft));
}

// What someone else's action pinged this device's team with: the team hears it here,
// where its people work, as the one who moved the order heard it on theirs.
std::vector<Toast> pingsFor(const AppState& current, const AppState& before, const AppState& acted) {
  // A viewer without a team gets no pings.
  const std::optional<Id> team = viewerIdentity(current).teamId;
  std::vector<Toast> pings;
  if (!team) return pings;
  // Toasts are added at the end, so those past the earlier count are the ones this action queued.
  for (std::size_t i = before.toasts.size(); i < acted.toasts.size(); ++i) {
    if (acted.toasts[i].teamId == team) pings.push_back(acted.toasts[i]);
  }
  return pings;
}

std::optional<Id> textIn(const Json& action, const char* field) {
  const auto text = action.find(field);
  if (text == action.end() || !text->is_string()) return std::nullopt;
  return text->get<std::string>();
}

}  // namespace

DeviceSync::DeviceSync(KeptBusiness confirmed, std::int64_t seq, Id person, std::int64_t device,
                       std::vector<PendingAction> pending, std::int64_t nextCid)
    : confirmedIds_(confirmed.ids),
      seq_(seq),
      person_(std::move(person)),
      device_(device),
      pending_(pending.begin(), pending.end()),
      nextCid_(nextCid) {
  confirmed.state.viewer = person_;
  confirmed.state.toasts = List<Toast>();
  confirmed_ = commit(std::move(confirmed.state));
  // rebuild takes the toasts and seen marks from current_, so it must point at a state before the
  // first call.
  current_ = confirmed_;
  // A new action must not reuse a waiting one's cid: pending cids 4 and 7 with a nextCid of 5 give
  // 8.
  for (const PendingAction& action : pending_) nextCid_ = std::max(nextCid_, action.cid + 1);
  // No order has been shown yet, so rebuild has no changed ids to report here.
  std::vector<std::pair<Id, Id>> moved;
  rebuild(moved);
}

// Gives back a push only when the shared business changed. Refusals and changes to the device's
// own parts show on screen but are not sent.
DeviceSync::Dispatched DeviceSync::dispatch(const Json& actionJson, Timestamp now) {
  const auto action = decodeAction(actionJson);
  if (!action) return {};
  // The device is its person's: it shows nobody else's screens and never starts the
  // shared business over.
  if (const auto* viewer = std::get_if<SetViewer>(&*action); viewer && viewer->id != person_) {
    show("You're signed in as " + viewerIdentity(*current_).name + " on this device.");
    return {true, std::nullopt};
  }
  if (auto refusal = refusalFor(*current_, person_, *action)) {
    show(*refusal);
    return {true, std::nullopt};
  }

  // Works on a copy of the counter, so an action that changes nothing uses up no ids.
  IdCounter ids = currentIds_;
  Context ctx{now, ids};
  StatePtr next = reduce(current_, *action, ctx);
  if (next == current_) return {};
  Json sent = actionJson;
  const std::optional<Id> created =
      std::holds_alternative<CreateOrder>(*action) ? createdOrderId(*current_, *next) : std::nullopt;
  if (created) {
    // Applied again with the id it got, so that the counter moves on here as it will
    // wherever the entry is replayed with that id.
    sent["id"] = *created;
    ids = currentIds_;
    Context again{now, ids};
    next = reduce(current_, *decodeAction(sent), again);
  }
  const bool shared = !sameShared(*current_, *next);
  current_ = next;
  currentIds_ = ids;
  if (!shared) return {true, std::nullopt};

  const std::int64_t cid = nextCid_++;
  // Remembers which id the screen now uses for this order, so that a later change can be reported
  // as a pair of old and new.
  if (created) shownOrderIds_[cid] = *created;
  // The seq tells which id changes the device had heard of when it dispatched this, and so which
  // ids the action may still name.
  pending_.push_back(PendingAction{cid, sent, now, seq_});
  return {true, Push{cid, std::move(sent), seq_}};
}

DeviceSync::Received DeviceSync::receive(const Applied& entry) {
  // Already part of confirmed: a resent or repeated entry is never applied twice.
  if (entry.seq <= seq_) return {};
  std::vector<Toast> pings;
  if (const auto action = decodeAction(entry.action)) {
    // reduceAs, not applyAs, because pingsFor needs the toasts the action queued. confirmed_ must
    // still be the earlier state when they are compared.
    const StatePtr acted = reduceAs(confirmed_, entry.by, *action, entry.at, confirmedIds_);
    // This device's own actions raised their toasts when they were dispatched.
    if (entry.device != device_) pings = pingsFor(*current_, *confirmed_, *acted);
    confirmed_ = withDevicePartsOf(confirmed_, acted);
  }
  // Moves on even when the action can't be read, so the same entry is not taken up again.
  seq_ = entry.seq;

  Received received{true, {}};
  if (entry.device == device_) {
    const auto own = std::find_if(pending_.begin(), pending_.end(),
                                  [&](const PendingAction& action) { return action.cid == entry.cid; });
    if (own != pending_.end()) {
      const auto shown = shownOrderIds_.find(entry.cid);
      if (shown != shownOrderIds_.end()) {
        const auto kept = textIn(entry.action, "id");
        // If the screen showed the order as A and the entry holds B, the pair (A, B) is reported
        // so the caller can follow the order to its new id.
        if (kept && *kept != shown->second) received.moved.emplace_back(shown->second, *kept);
        shownOrderIds_.erase(shown);
      }
      const auto asked = textIn(entry.action, kAskedIdField);
      const auto given = textIn(entry.action, "id");
      // Actions dispatched before this entry came may still name the order by the id asked for;
      // rebuild uses this to redirect them.
      if (asked && given) moved_.push_back(Moved{*asked, *given, entry.seq});
      pending_.erase(own);
    }
  }
  // Comes after the erase, because the answered action no longer needs its moves.
  forgetMovesEveryPendingHeardOf();
  rebuild(received.moved);
  for (Toast& ping : pings) current_ = withToast(*current_, std::move(ping));
  return received;
}

DeviceSync::Received DeviceSync::receive(const Refused& refusal) {
  const auto own = std::find_if(pending_.begin(), pending_.end(),
                                [&](const PendingAction& action) { return action.cid == refusal.cid; });
  // Nothing to take back when the action is no longer pending.
  if (own == pending_.end()) return {};
  shownOrderIds_.erase(refusal.cid);
  pending_.erase(own);
  forgetMovesEveryPendingHeardOf();
  Received received{true, {}};
  // The refused action is undone by leaving it out of the replay. Later pending orders may get
  // other ids as a result, and these are reported too.
  rebuild(received.moved);
  if (refusal.text) show(*refusal.text);
  return received;
}

// Takes a fresh snapshot in place of confirmed_ and keeps the actions the server hasn't decided.
// With cids 3, 4 and 5 pending and decidedCid 4, only 5 stays. Toasts and seen marks carry over
// from current_ through rebuild.
bool DeviceSync::restart(KeptBusiness confirmed, std::int64_t seq, std::int64_t decidedCid) {
  confirmed.state.viewer = person_;
  confirmed.state.toasts = List<Toast>();
  confirmed_ = commit(std::move(confirmed.state));
  confirmedIds_ = confirmed.ids;
  seq_ = seq;
  // What the server decided before its snapshot is in it, or was refused: resending it
  // would get no answer.
  while (!pending_.empty() && pending_.front().cid <= decidedCid) {
    shownOrderIds_.erase(pending_.front().cid);
    pending_.pop_front();
  }
  forgetMovesEveryPendingHeardOf();
  std::vector<std::pair<Id, Id>> moved;
  rebuild(moved);
  return true;
}

// A move matters only to a pending action dispatched before it was heard. With seq_ 15 and actions
// pending from seqs 10 and 15, oldest is 10: a move at 8 is dropped, one at 12 is kept.
void DeviceSync::forgetMovesEveryPendingHeardOf() {
  std::int64_t oldest = seq_;
  for (const PendingAction& pending : pending_) oldest = std::min(oldest, pending.seq);
  moved_.erase(std::remove_if(moved_.begin(), moved_.end(), [&](const Moved& m) { return m.seq <= oldest; }),
               moved_.end());
}

// Replays the pending actions, in order, on a copy of confirmed_ that has this device's viewer,
// toasts and seen marks. Ids are drawn afresh from the confirmed counter, so an order may come out
// under another id than the screen shows; each such change is added to moved.
void DeviceSync::rebuild(std::vector<std::pair<Id, Id>>& moved) {
  AppState base = *confirmed_;
  base.viewer = person_;
  base.toasts = current_->toasts;
  base.seen = current_->seen;
  StatePtr state = commit(std::move(base));
  IdCounter ids = confirmedIds_;
  // The pending new orders that have another id here than the one they asked for: the
  // server will give them that id, as far as this device knows yet.
  std::map<Id, Id> pendingMoves;
  for (const PendingAction& pending : pending_) {
    std::map<Id, Id> moves = pendingMoves;
    for (const Moved& m : moved_) {
      // emplace keeps an entry already there, so an id given in this replay wins over one from
      // moved_ for the same asked id.
      if (m.seq > pending.seq) moves.emplace(m.asked, m.given);
    }
    const auto action =
        moves.empty() ? decodeAction(pending.action) : decodeAction(withOrdersMoved(pending.action, moves));
    // An unreadable action is passed over here but stays pending.
    if (!action) continue;
    // Uses the time of the dispatch, not of the replay. applyAs drops the toasts the action
    // queues, so they don't show again on each rebuild.
    StatePtr next = applyAs(state, person_, *action, pending.at, ids);
    if (std::holds_alternative<CreateOrder>(*action)) {
      const auto created = createdOrderId(*state, *next);
      const auto shown = shownOrderIds_.find(pending.cid);
      if (created) {
        // If another device's order has taken id A, the pending one shown as A may now get B: (A,
        // B) is reported and B becomes the shown id.
        if (shown != shownOrderIds_.end() && shown->second != *created) moved.emplace_back(shown->second, *created);
        shownOrderIds_[pending.cid] = *created;
        const auto asked = textIn(pending.action, "id");
        // Later pending actions still name the order by its asked id and are redirected through
        // this map.
        if (asked && *asked != *created) pendingMoves[*asked] = *created;
      } else if (shown != shownOrderIds_.end()) {
        // The replay made no order this time, so there is no shown id to follow.
        shownOrderIds_.erase(shown);
      }
    }
    state = std::move(next);
  }
  current_ = std::move(state);
  currentIds_ = ids;
}

void DeviceSync::show(const std::string& toast) { current_ = withToast(*current_, Toast{toast, std::nullopt}); }

const StatePtr& DeviceSync::current() const { return current_; }
const AppState& DeviceSync::confirmed() const { return *confirmed_; }
const IdCounter& DeviceSync::confirmedIds() const { return confirmedIds_; }
std::int64_t DeviceSync::seq() const { return seq_; }
const Id& DeviceSync::person() const { return person_; }
std::int64_t DeviceSync::device() const { return device_; }
const std::deque<PendingAction>& DeviceSync::pending() const { return pending_; }
std::int64_t DeviceSync::nextCid() const { return nextCid_; }

// Holds the confirmed business with the newest seen marks. Pending actions are not in it and have
// to be kept beside it, as the constructor takes them separately.
std::string DeviceSync::confirmedSnapshot() const {
  AppState kept = *confirmed_;
  kept.seen = current_->seen;
  kept.toasts = List<Toast>();
  return saveSnapshot(kept, confirmedIds_);
}

// Leaves out the viewer, toasts and seen marks, so two holders that differ only in those give the
// same bytes. The counter is included, so a difference in it shows up.
std::string sharedStateBytes(const AppState& state, const IdCounter& ids) {
  AppState shared = withoutDeviceParts(state);
  // The dataset as loaded is the same everywhere; whether a device carries it or keeps it
  // apart under a name of its own is that device's business.
  shared.raw = std::make_shared<const DatasetAsLoaded>();
  return saveSnapshot(shared, ids);
}

}  // namespace ondaro::sync
