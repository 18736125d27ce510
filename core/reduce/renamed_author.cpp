#include "reduce/renamed_author.h"

#include <algorithm>

namespace ondaro {
namespace {

bool recordedAny(const List<Payment>& payments, const std::string& name) {
  return std::any_of(payments.begin(), payments.end(), [&](const Payment& payment) { return payment.by == name; });
}

}  // namespace

// Each collection is edited in one pass that shares every chunk holding nothing of
// theirs: the owner has a line in nearly every order's thread.
void renameAuthor(AppState& draft, const std::string& from, const std::string& to) {
  draft.orders = draft.orders.editedWhere(
      [&](const Order& order) { return order.messages.wroteAny(from) || recordedAny(order.payments, from); },
      [&](Order& order) {
        order.messages = order.messages.withAuthorRenamed(from, to);
        order.payments = order.payments.editedWhere([&](const Payment& payment) { return payment.by == from; },
                                                     [&](Payment& payment) { payment.by = to; });
      });
  draft.channels = draft.channels.editedWhere([&](const Channel& channel) { return channel.messages.wroteAny(from); },
                                              [&](Channel& channel) { channel.messages = channel.messages.withAuthorRenamed(from, to); });
  draft.broadcasts = draft.broadcasts.editedWhere([&](const Broadcast& broadcast) { return broadcast.author == from; },
                                                  [&](Broadcast& broadcast) { broadcast.author = to; });
}

}  // namespace ondaro
