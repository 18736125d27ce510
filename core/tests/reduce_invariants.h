/*
 * Checks one AppState, or the states before and after an action, and returns text for the first
 * breach found. The single-state checks recompute figures from the raw records, such as live
 * orders per stage, money totals and unread lines, and compare them with what the tally and the
 * select functions report. The two-state checks cover log growth, fresh ids and refusals. Nothing
 * is kept between calls except the id set that the caller hands to newRecordsTakeFreshIds, so that
 * check has to see the steps of a run in order. billingAndPaymentsSound relies on a billed stage
 * being present, which lockOnOneStageEach establishes.
 */
#pragma once

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/app_state.h"
#include "reduce/setup_rules.h"
#include "select/identity.h"
#include "select/money.h"
#include "select/stages.h"
#include "select/unread.h"

namespace ondaro::reducing {

// The rules the rest of the application relies on. Each check gives an empty text
// when its rule holds and otherwise says what broke.

inline std::string lockOnOneStageEach(const AppState& s) {
  // Exactly one stage must hold each lock, so a lock lost with its stage and a lock copied to a
  // second stage both fail. A StageLock added later is checked only once it is listed here.
  for (StageLock lock : {StageLock::New, StageLock::Delivered, StageLock::Billed, StageLock::Paid}) {
    const auto count = std::count_if(s.stages.begin(), s.stages.end(), [&](const Stage& st) { return st.lock == lock; });
    if (count != 1) return "the lock " + std::string(toText(lock)) + " is on " + std::to_string(count) + " stages";
  }
  return {};
}

// Each stage's position, read once per check rather than once per order.
inline std::unordered_map<std::string, int> stagePositions(const AppState& s) {
  std::unordered_map<std::string, int> positions;
  // emplace keeps the first position if two stages share an id: at indexes 1 and 4 the map says 1.
  for (std::size_t i = 0; i < s.stages.size(); ++i) positions.emplace(s.stages[i].id, static_cast<int>(i));
  return positions;
}

inline std::string liveOrdersInExistingStages(const AppState& s) {
  const auto positions = stagePositions(s);
  std::unordered_map<std::string, int> live;
  for (const Order& order : s.orders) {
    // A cancelled order may name a stage that no longer exists, and it does not count in the
    // tally.
    if (order.cancelled) continue;
    if (!positions.count(order.stageId)) return "live order " + order.id + " is in the missing stage " + order.stageId;
    ++live[order.stageId];
  }
  for (const Stage& stage : s.stages) {
    // live[stage.id] yields 0 for a stage without live orders, so a stale tally is caught there
    // too: a tally of 2 with no orders left is 2 against 0.
    if (s.orders.tally().in(stage.id) != live[stage.id]) {
      return "the count of live orders in " + stage.id + " says " + std::to_string(s.orders.tally().in(stage.id)) +
             ", not " + std::to_string(live[stage.id]);
    }
  }
  return {};
}

inline std::string billingAndPaymentsSound(const AppState& s) {
  const auto positions = stagePositions(s);
  // The pointer from stageWithLock is used without a test, so a billed stage must exist before
  // this check runs.
  const int billedAt = positions.at(stageWithLock(s, StageLock::Billed)->id);
  for (const Order& order : s.orders) {
    const auto at = positions.find(order.stageId);
    // Position decides, not the stage's id: with the billed stage at 5, billing on an order at 3
    // fails, while at 5 or later it passes. An order whose stage is gone has no position to
    // compare and is passed over, as a cancelled one may be.
    if (order.billing && at != positions.end() && at->second < billedAt) return "order " + order.id + " holds billing before the billed stage";
    for (const Payment& payment : order.payments) {
      if (payment.amountPaise == 0) return "order " + order.id + " has a payment of nothing";
    }
    // Money given back is stored as a negative payment, so single negatives are fine and only the
    // sum is bounded: 400000 then -400000 gives 0 and passes.
    if (paidPaise(order) < 0) return "order " + order.id + " has returned more than it received";
  }
  return {};
}

// An exact sum, limited to the paise range only at the end. Both compilers the tests are
// built with have a 128-bit integer.
__extension__ typedef __int128 WideSum;

// Serves as the reference for the application's own totals. Because nothing is clamped on the way,
// the order of amounts does not matter: the largest Paise, plus 1, minus 1 ends at that largest
// value, where clamping at every step would end one short.
class PlainSum {
 public:
  void add(Paise amount) { sum_ += amount; }
  void subtract(const PlainSum& other) { sum_ -= other.sum_; }
  Paise value() const {
    constexpr auto kMost = std::numeric_limits<Paise>::max();
    constexpr auto kLeast = std::numeric_limits<Paise>::min();
    return sum_ > kMost ? kMost : sum_ < kLeast ? kLeast : static_cast<Paise>(sum_);
  }

 private:
  WideSum sum_ = 0;
};

inline std::string moneyEqualsWhatWasRecorded(const AppState& s) {
  PlainSum billed, received, spent;
  for (const Order& order : s.orders) {
    PlainSum paid;
    for (const Payment& payment : order.payments) {
      paid.add(payment.amountPaise);
      // A payment without a valid time still counts as paid on its order, but the books' received
      // total leaves it out. Billing and expenses below follow the same rule about dates.
      if (payment.at.valid()) received.add(payment.amountPaise);
    }
    if (paidPaise(order) != paid.value()) {
      return "order " + order.id + " shows " + std::to_string(paidPaise(order)) + " paid of " +
             std::to_string(paid.value()) + " recorded";
    }
    // The billed total adds the value stored at billing rather than the order's present value.
    // Cancelled orders are not skipped, so their billing and payments stay in the books.
    if (order.billing && order.billing->billedAt.valid()) billed.add(order.billing->billedValuePaise);
  }
  for (const Expense& expense : s.expenses) {
    if (expense.at.valid()) spent.add(expense.amountPaise);
  }
  const BooksTotals books = booksTotals(s);
  const auto differs = [](const char* what, Paise shown, Paise recorded) {
    return what + std::string(" shows ") + std::to_string(shown) + ", not the " + std::to_string(recorded) + " recorded";
  };
  if (books.billedPaise != billed.value()) return differs("billed", books.billedPaise, billed.value());
  if (books.receivedPaise != received.value()) return differs("received", books.receivedPaise, received.value());
  if (books.expensesPaise != spent.value()) return differs("spent", books.expensesPaise, spent.value());
  // The net is taken from the unclamped sums. If received were 5 above the largest Paise and spent
  // were 10, the net is 5 below the largest, where subtracting clamped figures would give 10
  // below.
  PlainSum net = received;
  net.subtract(spent);
  if (books.netPaise != net.value()) return differs("net", books.netPaise, net.value());
  return {};
}

// Unread counted the plain way: human lines by others after the later of the persona's
// last line (by position) and the first opening of the thread.
inline int recountUnread(const AppState& s, const std::string& own, const ThreadKey& key, const Thread& thread) {
  Timestamp mark = s.seen.find(key).value_or(Timestamp(0));
  // The test reads i and then lowers it, so the body starts at the last line, and an empty thread
  // ends at once without wrapping round.
  for (std::size_t i = thread.size(); i-- > 0;) {
    if (thread[i].author != own) continue;
    // The search stops at the last own line by position, even if an earlier one has a later time:
    // own lines at 50 and then 40 give 40. The maximum keeps a later opening of the thread from
    // being lost.
    mark = std::max(mark, thread[i].at);
    break;
  }
  return static_cast<int>(std::count_if(thread.begin(), thread.end(), [&](const ThreadMessage& line) {
    // The comparison is strict, so a line stamped at the very moment of the mark counts as read.
    return isHuman(line.kind) && line.author != own && line.at > mark;
  }));
}

inline std::string unreadEqualsRecount(const AppState& s) {
  const ViewerIdentity viewer = viewerIdentity(s);
  int orderTotal = 0;
  for (const Order& order : s.orders) {
    const ThreadKey key = orderThreadKey(order.id);
    const int shown = unreadCount(s, key, order.messages);
    const int counted = recountUnread(s, viewer.name, key, order.messages);
    if (shown != counted) {
      return "order " + order.id + " shows " + std::to_string(shown) + " unread, not " + std::to_string(counted);
    }
    // A cancelled order's own count is still compared above, but it adds nothing to the badge
    // total.
    if (!order.cancelled) orderTotal += counted;
  }
  if (orderUnreadTotal(s) != orderTotal) {
    return "the Home badge shows " + std::to_string(orderUnreadTotal(s)) + ", not " + std::to_string(orderTotal);
  }
  int channelTotal = 0;
  for (const Channel& channel : s.channels) {
    const ThreadKey key = channelThreadKey(channel.teamId);
    const int shown = unreadCount(s, key, channel.messages);
    const int counted = recountUnread(s, viewer.name, key, channel.messages);
    if (shown != counted) {
      return "channel " + channel.teamId + " shows " + std::to_string(shown) + " unread, not " + std::to_string(counted);
    }
    // The owner's badge adds up all channels and a member's only that of their own team, though
    // the count of each channel is compared for either viewer.
    if (viewer.role == ViewerRole::Owner || viewer.teamId == channel.teamId) channelTotal += counted;
  }
  if (channelUnreadTotal(s) != channelTotal) {
    return "the channels badge shows " + std::to_string(channelUnreadTotal(s)) + ", not " + std::to_string(channelTotal);
  }
  return {};
}

// People are told apart by their display names: no two of the owner and the members
// share one, whatever its letter case or the spaces round it.
inline std::string peopleNamedApart(const AppState& s) {
  std::vector<std::string> names{s.business.ownerName};
  for (const Member& member : s.members) names.push_back(member.name);
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      if (sameDisplayName(names[i], names[j])) return "two people are called " + names[i] + " and " + names[j];
    }
  }
  return {};
}

// Every team has its channel, and every channel a team.
inline std::string oneChannelPerTeam(const AppState& s) {
  for (const Team& team : s.teams) {
    const auto count = std::count_if(s.channels.begin(), s.channels.end(), [&](const Channel& c) { return c.teamId == team.id; });
    if (count != 1) return "team " + team.id + " has " + std::to_string(count) + " channels";
  }
  // The pass over teams cannot notice a channel whose teamId matches no team, so the channels are
  // walked as well.
  for (const Channel& channel : s.channels) {
    if (!teamById(s, channel.teamId)) return "the channel of " + channel.teamId + " has no team";
  }
  return {};
}

// The log keeps every entry it had, and each new one is written now, by the persona
// who acted, after the one before it.
inline std::string logOnlyGrowsInTimeOrder(const AppState& before, const AppState& after, Timestamp now) {
  if (after.log.size() < before.log.size()) return "the log lost entries";
  for (std::size_t i = 0; i < before.log.size(); ++i) {
    if (after.log.item(i) != before.log.item(i)) return "log entry " + std::to_string(i) + " changed";
  }
  // The actor comes from the state before the action, because the action itself may switch the
  // viewer.
  const std::string actor = viewerIdentity(before).name;
  for (std::size_t i = before.log.size(); i < after.log.size(); ++i) {
    if (after.log[i].at != now) return "a new log entry is not stamped with the action's time";
    if (after.log[i].actor != actor) return "a new log entry names " + after.log[i].actor + ", not " + actor;
    // New entries all carry the same time by now, so this bites at the join: the first new entry
    // against the last old one.
    if (i > 0 && after.log[i].at < after.log[i - 1].at) return "a new log entry is older than the one before it";
  }
  return {};
}

// The kind letter goes in front of the whole id, so client "x1" becomes "cx1" and order "x1"
// becomes "ox1", and equal ids of different kinds do not clash.
template <class Records>
void collectIds(const Records& records, char kind, std::set<std::string>& into) {
  for (const auto& record : records) into.insert(kind + record.id);
}

// Every record id the reducer may create, each marked with its collection.
inline std::set<std::string> createdKindIds(const AppState& s) {
  std::set<std::string> ids;
  collectIds(s.clients, 'c', ids);
  collectIds(s.orders, 'o', ids);
  collectIds(s.expenses, 'e', ids);
  collectIds(s.requests, 'r', ids);
  collectIds(s.stages, 's', ids);
  collectIds(s.teams, 't', ids);
  collectIds(s.members, 'm', ids);
  return ids;
}

inline std::size_t createdKindCount(const AppState& s) {
  return s.clients.size() + s.orders.size() + s.expenses.size() + s.requests.size() + s.stages.size() +
         s.teams.size() + s.members.size();
}

// A new record never takes an id that a record of its kind has or ever had.
inline std::string newRecordsTakeFreshIds(const AppState& before, const AppState& after, std::set<std::string>& everSeen) {
  // Only a step that leaves more records than before is examined; after any other step everSeen
  // stays untouched.
  if (createdKindCount(after) <= createdKindCount(before)) return {};
  const std::set<std::string> old = createdKindIds(before);
  const std::set<std::string> now = createdKindIds(after);
  // A set drops duplicates, so 12 records giving 11 entries means that two of one kind share an
  // id.
  if (now.size() != createdKindCount(after)) return "two records of one kind share an id";
  for (const auto& id : now) {
    // Ids already present before the step are not put into everSeen here. The caller must pass the
    // same set for the whole run, and loaded ids that are later removed are remembered only if the
    // caller put them in first.
    if (old.count(id)) continue;
    if (!everSeen.insert(id).second) return "the id " + id.substr(1) + " was given twice";
  }
  return {};
}

// A refusal (a toast and nothing else) leaves every other part of the state as it was.
inline std::string refusalChangesOnlyToasts(const AppState& before, const AppState& after) {
  // A step counts as a refusal when it adds exactly one toast and no log entry. An action dropped
  // without a toast is not judged here.
  const bool refused = after.toasts.size() == before.toasts.size() + 1 && after.log.size() == before.log.size();
  if (!refused) return {};
  if (!after.stages.sameAs(before.stages) || !after.teams.sameAs(before.teams) ||
      !after.members.sameAs(before.members) || !after.clients.sameAs(before.clients) ||
      !after.orders.sameAs(before.orders) || !after.requests.sameAs(before.requests) ||
      !after.expenses.sameAs(before.expenses) || !after.channels.sameAs(before.channels) ||
      !after.broadcasts.sameAs(before.broadcasts) || !after.log.sameAs(before.log) || after.viewer != before.viewer ||
      after.seen.size() != before.seen.size() || after.business.name != before.business.name ||
      after.business.city != before.business.city || after.business.ownerName != before.business.ownerName) {
    return "a refusal changed more than the toasts";
  }
  if (after.toasts.back().teamId) return "a refusal pinged a team";
  return {};
}

}  // namespace ondaro::reducing
