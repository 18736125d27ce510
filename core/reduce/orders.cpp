/*
 * Each function here takes a shared read-only state and gives back either that same pointer, when
 * an id it needs is not found, or a freshly committed one. The usual path is to look up ids in the
 * old state `s`, copy it to `next`, edit the copy through `updateOrder` and `appendLog`, and
 * finish with `commit`. A request that breaks a money rule ends in `refuse`, whose result differs
 * from the old state only by a toast. `markBilled` and `settle` only pick a target stage, so the
 * billing and payment rules for stage moves sit in `moveStage`.
 */
#include "reduce/orders.h"

#include <string>

#include "format/code_points.h"
#include "format/rupees.h"
#include "reduce/shared_ops.h"
#include "reduce/text_ops.h"
#include "select/identity.h"
#include "select/money.h"
#include "select/orders.h"
#include "select/stages.h"

namespace ondaro {
namespace {

// Gives the position of the first client that matches. Only letter case is forgiven here, so the
// caller trims the typed name first.
std::optional<std::size_t> clientNamed(const AppState& state, std::string_view name) {
  for (std::size_t i = 0; i < state.clients.size(); ++i) {
    if (sameIgnoringCase(state.clients[i].name, name)) return i;
  }
  return std::nullopt;
}

// A given id that is empty or already taken would make two orders answer to one id.
Id newOrderId(const AppState& state, const std::optional<Id>& given, Context& ctx) {
  if (given && !given->empty() && !indexById(state.orders, *given)) return *given;
  return freshId(state.orders, 'o', ctx);
}

// The team that does the stage hears of the move, unless the mover is one of them.
void pingOwningTeam(AppState& draft, const Stage& stage, const std::string& orderTitle) {
  const Team* team = teamForStage(draft, stage.id);
  if (!team || viewerIdentity(draft).teamId == team->id) return;
  // This toast is built by hand because it carries the team's id, which `pushToast` leaves empty.
  draft.toasts = draft.toasts.pushedBack(Toast{team->name + " pinged — " + orderTitle + " is ready for them", team->id});
}

// With the reference "B7" the line ends in " · ref B7"; with an empty one it stops after the
// amount.
std::string billedLine(Paise value, const std::string& billRef) {
  std::string line = "Marked billed — " + formatRupees(value);
  if (!billRef.empty()) line += " · ref " + billRef;
  return line;
}

}  // namespace

StatePtr createOrder(const StatePtr& state, const CreateOrder& action, Context& ctx) {
  const AppState& s = *state;
  // The new order starts in the first stage, so there must be one before `front()` is called
  // below.
  if (s.stages.empty()) return state;
  const std::string clientName(trimmed(action.clientName));

  AppState next = s;
  Client client;
  // A match reuses the stored client and its spelling: " BLUE DOOR " joins an existing "Blue Door"
  // instead of adding a second client.
  if (auto found = clientNamed(s, clientName)) {
    client = s.clients[*found];
  } else {
    client = Client{freshId(s.clients, 'c', ctx), clientName, "", "—"};
    next.clients = next.clients.pushedBack(client);
  }
  Order order;
  order.id = newOrderId(s, action.id, ctx);
  order.clientId = client.id;
  order.title = action.title;
  order.valuePaise = action.valuePaise;
  order.stageId = s.stages.front().id;
  order.due = action.due;
  order.createdAt = ctx.now;
  order.messages = Thread{makeMessage(s, ctx, MessageKind::Stage, "Order created")};
  // New orders go to the front of the list, unlike clients, which are added at the back.
  next.orders = next.orders.pushedFront(order);

  appendLog(next, ctx, LogKind::Stage, order.title + " — created for " + client.name, order.id);
  pushToast(next, "Order " + orderCode(next, order) + " created");
  return commit(std::move(next));
}

// The checks run on the old state before anything is copied, so a refused move leaves the order's
// stage, billing and payments as they were. `order` and `target` point into that old state, which
// stays unchanged while `next` is edited.
StatePtr moveStage(const StatePtr& state, const MoveStage& action, Context& ctx) {
  const AppState& s = *state;
  const auto index = indexById(s.orders, action.orderId);
  const Stage* target = stageById(s, action.toStageId);
  if (!index || !target) return state;
  const Order& order = s.orders[*index];
  const Stage* billedStage = stageWithLock(s, StageLock::Billed);
  const int from = stageIndex(s, order.stageId);
  const int to = stageIndex(s, target->id);
  // Only the target's place counts. If the billed stage has index 4, a move to 3 is below billing
  // and a move to 4 or 5 is not. Without a billed stage this is false.
  const bool belowBilling = billedStage && to < stageIndex(s, billedStage->id);
  const bool intoBilled = target->lock == StageLock::Billed;
  const bool intoPaid = target->lock == StageLock::Paid;

  // Asked only of a billed order that holds money. An order with just an advance and no billing
  // moves among the early stages without a choice.
  if (belowBilling && order.billing && paidPaise(order) > 0 && !action.paymentsChoice) {
    return refuse(s, "Confirm what happens to " + formatRupees(paidPaise(order)) + " received first");
  }
  if (intoPaid && duePaise(order) > 0) {
    return refuse(s, "Can't mark paid — " + formatRupees(duePaise(order)) + " still due. Record the payment first.");
  }

  // A reason is quoted only on a move backwards; one given with a forward move is left out of the
  // line.
  const bool givesReason = to < from && action.reason && !action.reason->empty();
  const std::string line =
      givesReason ? "Moved back to " + target->name + " — " + *action.reason : "Moved to " + target->name;
  // An order that already has billing keeps its date, amount and reference when it enters the
  // billed stage again.
  const bool billsNow = intoBilled && !order.billing;

  AppState next = s;
  updateOrder(next, *index, [&](Order& changed) {
    changed.stageId = target->id;
    changed.messages = changed.messages.pushedBack(makeMessage(s, ctx, MessageKind::Stage, line));
    // Going below billing removes the bill, so a later move into the billed stage bills the order
    // afresh. The payments stay unless the choice is to reverse them.
    if (belowBilling && changed.billing) {
      changed.billing.reset();
      changed = applyPaymentsChoice(s, ctx, std::move(changed), action.paymentsChoice);
    }
    if (billsNow) {
      const std::string billRef = action.billRef.value_or("");
      // The bill is for the order's whole value, whatever has been paid in advance.
      changed.billing = Billing{ctx.now, changed.valuePaise, billRef};
      changed.messages = changed.messages.pushedBack(
          makeMessage(s, ctx, MessageKind::Money, billedLine(changed.valuePaise, billRef)));
    }
  });

  appendLog(next, ctx, LogKind::Stage, order.title + " — " + line, order.id);
  if (billsNow) {
    appendLog(next, ctx, LogKind::Money, order.title + " — marked billed " + formatRupees(order.valuePaise), order.id);
  }
  pingOwningTeam(next, *target, order.title);
  return commit(std::move(next));
}

// Cancelling sets a flag and a reason; the order keeps its stage and its billing.
StatePtr cancelOrder(const StatePtr& state, const CancelOrder& action, Context& ctx) {
  const AppState& s = *state;
  const auto index = indexById(s.orders, action.orderId);
  if (!index) return state;
  const Order& order = s.orders[*index];

  // Unlike in `moveStage`, money received needs a choice here even when the order was never
  // billed, since an advance is also money held.
  if (paidPaise(order) > 0 && !action.paymentsChoice) {
    return refuse(s, "Confirm what happens to " + formatRupees(paidPaise(order)) + " received first");
  }

  AppState next = s;
  updateOrder(next, *index, [&](Order& changed) {
    changed.cancelled = true;
    changed.cancelReason = action.reason;
    changed.messages =
        changed.messages.pushedBack(makeMessage(s, ctx, MessageKind::Stage, "Order cancelled — " + action.reason));
    // Applied after the cancellation line is added, so the thread tells of the cancellation first
    // and the returned money second.
    changed = applyPaymentsChoice(s, ctx, std::move(changed), action.paymentsChoice);
  });
  appendLog(next, ctx, LogKind::Stage, order.title + " — cancelled · " + action.reason, order.id);
  return commit(std::move(next));
}

// Passes no reason and no payments choice, as the target is the billed stage itself and not one
// below it. For an order already billed, `moveStage` ignores the new reference.
StatePtr markBilled(const StatePtr& state, const MarkBilled& action, Context& ctx) {
  const Stage* billed = stageWithLock(*state, StageLock::Billed);
  if (!billed) return state;
  return moveStage(state, MoveStage{action.orderId, billed->id, std::nullopt, std::nullopt, action.billRef}, ctx);
}

StatePtr recordPayment(const StatePtr& state, const RecordPayment& action, Context& ctx) {
  const AppState& s = *state;
  const auto index = indexById(s.orders, action.orderId);
  // Money received is above zero; negative entries are reversals, which only
  // applyPaymentsChoice writes.
  if (!index || action.amountPaise <= 0) return state;
  const Order& order = s.orders[*index];

  // Money taken before the order has billing is called an advance, afterwards a payment. The same
  // text goes to the thread and the log.
  const std::string line = std::string(order.billing ? "Payment" : "Advance") + " recorded — " +
                           formatRupees(action.amountPaise) + " " + std::string(toText(action.method));

  AppState next = s;
  updateOrder(next, *index, [&](Order& changed) {
    // The receiver is stored as a display name, not an id, which is why `renameAuthor` has to
    // rewrite payments too.
    changed.payments = changed.payments.pushedBack(
        Payment{action.amountPaise, action.method, ctx.now, viewerIdentity(s).name, action.note});
    changed.messages = changed.messages.pushedBack(makeMessage(s, ctx, MessageKind::Money, line));
  });
  appendLog(next, ctx, LogKind::Money, order.title + " — " + line, order.id);
  return commit(std::move(next));
}

// Records no money itself: while something is still due, `moveStage` refuses the move with a
// toast.
StatePtr settle(const StatePtr& state, const Settle& action, Context& ctx) {
  const Stage* paid = stageWithLock(*state, StageLock::Paid);
  if (!paid) return state;
  return moveStage(state, MoveStage{action.orderId, paid->id, std::nullopt, std::nullopt, std::nullopt}, ctx);
}

// Writes to the order's thread alone, with no log entry or toast, and takes the message kind from
// the action.
StatePtr sendMessage(const StatePtr& state, const SendMessage& action, Context& ctx) {
  const AppState& s = *state;
  const auto index = indexById(s.orders, action.orderId);
  if (!index) return state;

  AppState next = s;
  updateOrder(next, *index, [&](Order& changed) {
    changed.messages = changed.messages.pushedBack(makeMessage(s, ctx, action.kind, action.text));
  });
  return commit(std::move(next));
}

}  // namespace ondaro
