#include "select/unread.h"

#include "select/identity.h"

namespace ondaro {
namespace {

Timestamp seenMark(const AppState& state, const ThreadKey& key) {
  return state.seen.find(key).value_or(Timestamp(0));
}

int unreadByReading(const std::string& ownName, Timestamp seen, const Thread& thread) {
  // The last own message by position, not by time: the lists need not be in time order.
  Timestamp mark = seen;
  for (std::size_t i = thread.size(); i-- > 0;) {
    if (thread[i].author == ownName) {
      if (thread[i].at > mark) mark = thread[i].at;
      break;
    }
  }
  int unread = 0;
  for (const ThreadMessage& message : thread) {
    if (isHuman(message.kind) && message.at > mark && message.author != ownName) ++unread;
  }
  return unread;
}

// Most threads answer from their digest; the lines are read only when the seen mark
// falls among them or the reader is one of too many authors to keep.
int unreadBy(const std::string& ownName, Timestamp seen, const Thread& thread) {
  const ThreadDigest& digest = thread.digest();
  if (digest.humanLines == 0 || digest.latestHumanAt <= seen) return 0;
  if (const ThreadDigest::Author* own = digest.author(ownName)) {
    if (seen <= own->lastLineAt) return own->humanLinesByOthersLater;
  } else if (digest.everyAuthor && seen < digest.earliestHumanAt) {
    return digest.humanLines;
  }
  return unreadByReading(ownName, seen, thread);
}

ThreadKey keyOf(const char* prefix, const Id& id) {
  ThreadKey key;
  key.reserve(2 + id.size());
  key.append(prefix).append(id);
  return key;
}

}  // namespace

ThreadKey orderThreadKey(const Id& orderId) { return keyOf("o:", orderId); }
ThreadKey channelThreadKey(const Id& teamId) { return keyOf("c:", teamId); }

int unreadCount(const AppState& state, const ThreadKey& key, const Thread& messages) {
  return unreadBy(viewerIdentity(state).name, seenMark(state, key), messages);
}

int orderUnreadTotal(const AppState& state) {
  const std::string ownName = viewerIdentity(state).name;
  int total = 0;
  for (const Order& order : state.orders) {
    if (order.cancelled) continue;
    total += unreadBy(ownName, seenMark(state, orderThreadKey(order.id)), order.messages);
  }
  return total;
}

int channelUnreadTotal(const AppState& state) {
  const ViewerIdentity viewer = viewerIdentity(state);
  int total = 0;
  for (const Channel& channel : state.channels) {
    const bool visible = viewer.role == ViewerRole::Owner || (viewer.teamId && *viewer.teamId == channel.teamId);
    if (visible) total += unreadBy(viewer.name, seenMark(state, channelThreadKey(channel.teamId)), channel.messages);
  }
  return total;
}

}  // namespace ondaro
