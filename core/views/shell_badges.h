#pragma once

#include "model/app_state.h"

namespace ondaro {

// The count on the start entry of the navigation: for the owner the unread messages
// over the live orders, for a member the queue's orders that carry a next step.
int replyBadge(const AppState& state);

// The count on the team channels entry: unread messages in the channels the persona sees.
int pingBadge(const AppState& state);

}  // namespace ondaro
