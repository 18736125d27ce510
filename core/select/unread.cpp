#include "select/unread.h"

#include "select/identity.h"

namespace ondaro {
namespace {

Timestamp seenMark(const AppState& state, const ThreadKey& key) {
  if (state.seen->empty()) return Timestamp(0);
  const auto found = state.seen->find(key);
  return found == state.seen->end() ? Timestamp(0) : found->second;
}

int unreadBy(const std::string& ownName, Timestamp seen, const List<ThreadMessage>& messages) {
  // The last own message by position, not by time: the lists need not be in time order.
  Timestamp mark = seen;
  for (std::size_t i = messages.size(); i-- > 0;) {
    if (messages[i].author == ownName) {
      if (messages[i].at > mark) mark = messages[i].at;
      break;
    }
  }
  int unread = 0;
  for (const ThreadMessage& message : messages) {
    if (isHuman(message.kind) && message.at > mark && message.author != ownName) ++unread;
  }
  return unread;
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

int unreadCount(const AppState& state, const ThreadKey& key, const List<ThreadMessage>& messages) {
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
