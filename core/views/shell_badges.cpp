/*
 * Picks the counts for two navigation entries; here only the start entry's count is chosen by the
 * viewer's role.
 */
#include "views/shell_badges.h"

#include "select/identity.h"
#include "select/queue.h"
#include "select/unread.h"

namespace ondaro {

int replyBadge(const AppState& state) {
  return viewerIdentity(state).role == ViewerRole::Owner ? orderUnreadTotal(state) : memberReplyCount(state);
}

int pingBadge(const AppState& state) { return channelUnreadTotal(state); }

}  // namespace ondaro
