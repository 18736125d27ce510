#pragma once

#include "model/app_state.h"

namespace ondaro {

// "o:" + the order id, "c:" + the team id.
ThreadKey orderThreadKey(const Id& orderId);
ThreadKey channelThreadKey(const Id& teamId);

// Human messages by others after the later of the persona's last own message
// (by position) and the first opening of the thread.
int unreadCount(const AppState& state, const ThreadKey& key, const Thread& messages);

// The owner's Home badge: unread over every order that is not cancelled.
int orderUnreadTotal(const AppState& state);

// Unread over the channels the persona can see.
int channelUnreadTotal(const AppState& state);

}  // namespace ondaro
