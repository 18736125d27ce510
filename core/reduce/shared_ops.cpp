/*
 * Small steps the other reducers build on: they write messages, log entries and toasts as the
 * current viewer or for them, undo payments, and turn a finished draft into a shared read-only
 * state. `appendLog` and `pushToast` change the draft they are given, while `applyPaymentsChoice`
 * takes an order by value and returns the result.
 */
#include "reduce/shared_ops.h"

#include <memory>

#include "format/rupees.h"
#include "select/identity.h"
#include "select/money.h"

namespace ondaro {

ThreadMessage makeMessage(const AppState& state, const Context& ctx, MessageKind kind, std::string text) {
  return ThreadMessage{kind, viewerIdentity(state).name, ctx.now, std::move(text), false};
}

void appendLog(AppState& draft, const Context& ctx, LogKind kind, std::string text, std::optional<Id> orderId) {
  draft.log = draft.log.pushedBack(
      LogEntry{ctx.now, viewerIdentity(draft).name, kind, std::move(text), std::move(orderId)});
}

void pushToast(AppState& draft, std::string text) {
  draft.toasts = draft.toasts.pushedBack(Toast{std::move(text), std::nullopt});
}

// With no choice, any choice but `Reverse`, or no money held, the order comes back unchanged.
Order applyPaymentsChoice(const AppState& state, const Context& ctx, Order order,
                          std::optional<PaymentsChoice> choice) {
  const Paise paid = paidPaise(order);
  if (choice != PaymentsChoice::Reverse || paid <= 0) return order;

  // Money before the last reversal entry has been returned already.
  std::size_t firstUnreversed = 0;
  // For entries 500, -500, 300, 200 this ends at 2, so only -300 and -200 are added.
  for (std::size_t i = 0; i < order.payments.size(); ++i) {
    if (order.payments[i].amountPaise < 0) firstUnreversed = i + 1;
  }
  const std::string by = viewerIdentity(state).name;
  // Taken before the loop, which appends to the same list and must not walk into its own
  // reversals.
  const std::size_t count = order.payments.size();
  for (std::size_t i = firstUnreversed; i < count; ++i) {
    const Payment& payment = order.payments[i];
    if (payment.amountPaise <= 0) continue;
    order.payments = order.payments.pushedBack(
        Payment{-payment.amountPaise, payment.method, ctx.now, by, std::string("Reversed")});
  }
  order.messages = order.messages.pushedBack(
      makeMessage(state, ctx, MessageKind::Money, "Payments reversed — " + formatRupees(paid) + " returned"));
  return order;
}

StatePtr commit(AppState draft) { return std::make_shared<const AppState>(std::move(draft)); }

// Returns a new state, not the old pointer, because the toast has to reach the viewer.
StatePtr refuse(const AppState& state, std::string text) {
  AppState draft = state;
  pushToast(draft, std::move(text));
  return commit(std::move(draft));
}

}  // namespace ondaro
