#include "reduce/renamed_author.h"

#include <optional>

namespace ondaro {
namespace {

List<Payment> renamedIn(const List<Payment>& payments, const std::string& from, const std::string& to) {
  return payments.changed([&](const Payment& payment) -> std::optional<Payment> {
    if (payment.by != from) return std::nullopt;
    Payment renamed = payment;
    renamed.by = to;
    return renamed;
  });
}

}  // namespace

// Each collection is changed in one pass that shares every chunk holding nothing of
// theirs: the owner has a line in nearly every order's thread.
void renameAuthor(AppState& draft, const std::string& from, const std::string& to) {
  draft.orders = draft.orders.changed([&](const Order& order) -> std::optional<Order> {
    Thread messages = order.messages.withAuthorRenamed(from, to);
    List<Payment> payments = renamedIn(order.payments, from, to);
    if (messages.sameAs(order.messages) && payments.sameAs(order.payments)) return std::nullopt;
    Order changed = order;
    changed.messages = std::move(messages);
    changed.payments = std::move(payments);
    return changed;
  });
  draft.channels = draft.channels.changed([&](const Channel& channel) -> std::optional<Channel> {
    Thread messages = channel.messages.withAuthorRenamed(from, to);
    if (messages.sameAs(channel.messages)) return std::nullopt;
    return Channel{channel.teamId, std::move(messages)};
  });
  draft.broadcasts = draft.broadcasts.changed([&](const Broadcast& broadcast) -> std::optional<Broadcast> {
    if (broadcast.author != from) return std::nullopt;
    Broadcast changed = broadcast;
    changed.author = to;
    return changed;
  });
}

}  // namespace ondaro
