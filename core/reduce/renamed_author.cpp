/*
 * Swaps one display name for another across order threads, payments, team channels and broadcasts.
 * Each record is first tested for the old name, and only those that contain it are copied,
 * rewritten and put back at the same index. Names are compared exactly, letter case included.
 */
#include "reduce/renamed_author.h"

#include <algorithm>
#include <vector>

namespace ondaro {
namespace {

bool wroteAny(const Thread& thread, const std::string& name) {
  // The digest knows every author of a thread that few people wrote in.
  const ThreadDigest& digest = thread.digest();
  // Only when the digest lists every author does a missing name prove that the person wrote
  // nothing; otherwise the lines themselves are searched.
  if (digest.everyAuthor) return digest.author(name) != nullptr;
  return std::any_of(thread.begin(), thread.end(), [&](const ThreadMessage& line) { return line.author == name; });
}

// Copies the lines into a vector, since the thread passed in may be shared with older states and
// must not change.
Thread renamedIn(const Thread& thread, const std::string& from, const std::string& to) {
  std::vector<ThreadMessage> lines(thread.begin(), thread.end());
  for (ThreadMessage& line : lines) {
    if (line.author == from) line.author = to;
  }
  return Thread(List<ThreadMessage>(std::move(lines)));
}

bool recordedAny(const List<Payment>& payments, const std::string& name) {
  return std::any_of(payments.begin(), payments.end(), [&](const Payment& payment) { return payment.by == name; });
}

List<Payment> renamedIn(const List<Payment>& payments, const std::string& from, const std::string& to) {
  std::vector<Payment> renamed(payments.begin(), payments.end());
  for (Payment& payment : renamed) {
    if (payment.by == from) payment.by = to;
  }
  return List<Payment>(std::move(renamed));
}

}  // namespace

void renameAuthor(AppState& draft, const std::string& from, const std::string& to) {
  for (std::size_t i = 0; i < draft.orders.size(); ++i) {
    const Order& order = draft.orders[i];
    const bool inThread = wroteAny(order.messages, from);
    const bool inPayments = recordedAny(order.payments, from);
    if (!inThread && !inPayments) continue;
    // `order` refers into the current list, so the copy is finished before `draft.orders` is
    // replaced, and the reference is not used after that.
    Order changed = order;
    if (inThread) changed.messages = renamedIn(order.messages, from, to);
    if (inPayments) changed.payments = renamedIn(order.payments, from, to);
    // Replacing keeps the list's length and order, so the loop index stays valid.
    draft.orders = draft.orders.replacedAt(i, std::move(changed));
  }
  for (std::size_t i = 0; i < draft.channels.size(); ++i) {
    if (!wroteAny(draft.channels[i].messages, from)) continue;
    Channel changed = draft.channels[i];
    changed.messages = renamedIn(changed.messages, from, to);
    draft.channels = draft.channels.replacedAt(i, std::move(changed));
  }
  for (std::size_t i = 0; i < draft.broadcasts.size(); ++i) {
    if (draft.broadcasts[i].author != from) continue;
    Broadcast changed = draft.broadcasts[i];
    changed.author = to;
    draft.broadcasts = draft.broadcasts.replacedAt(i, std::move(changed));
  }
}

}  // namespace ondaro
