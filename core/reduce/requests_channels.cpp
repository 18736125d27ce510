/*
 * Handles requests to the owner, expenses, and messages to team channels. A request is filed as
 * pending, then approved or declined, and its cost is booked by a separate action, with
 * `expenseId` marking that this was dealt with. Each function checks the ids it depends on against
 * the old state and returns that state untouched if one is unknown. Otherwise it edits a copy and
 * commits it.
 */
#include "reduce/requests_channels.h"

#include <algorithm>
#include <string>

#include "format/rupees.h"
#include "reduce/shared_ops.h"
#include "reduce/text_ops.h"
#include "select/stages.h"

namespace ondaro {
namespace {

// How much of a broadcast the log quotes.
constexpr std::size_t kQuotedCharacters = 60;

bool listed(const std::vector<Id>& ids, const Id& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

std::string expenseLine(const std::string& label, Paise amount) {
  return "Expense recorded — " + label + " " + formatRupees(amount);
}

}  // namespace

// An empty order id counts as no link, but a given id that matches no order drops the whole
// request.
StatePtr addRequest(const StatePtr& state, const AddRequest& action, Context& ctx) {
  const AppState& s = *state;
  const bool linked = action.orderId && !action.orderId->empty();
  if (linked && !indexById(s.orders, *action.orderId)) return state;
  // An amount of 0 is treated as none given, so `recordRequestExpense` later finds nothing to
  // book.
  const bool costed = action.amountPaise && *action.amountPaise != 0;

  Request request;
  request.id = freshId(s.requests, 'r', ctx);
  request.byMemberId = s.viewer;
  // The kind asks for an amount above zero: 500 makes an expense, while 0 or no amount makes the
  // request `Other`.
  request.kind = action.amountPaise && *action.amountPaise > 0 ? RequestKind::Expense : RequestKind::Other;
  request.text = action.text;
  request.detail = action.detail;
  request.urgent = action.urgent;
  if (costed) request.amountPaise = action.amountPaise;
  if (linked) request.orderId = action.orderId;
  request.status = RequestStatus::Pending;
  request.at = ctx.now;

  AppState next = s;
  // Requests are kept newest first, while expenses and broadcasts are added at the end.
  next.requests = next.requests.insertedAt(0, request);
  appendLog(next, ctx, LogKind::Request, upperCased(request.id) + " filed: " + request.text);
  pushToast(next, "Request " + upperCased(request.id) + " sent to owner");
  return commit(std::move(next));
}

// Sets the status and reports it, but books no expense even on approval; that is left to
// `recordRequestExpense`.
StatePtr resolveRequest(const StatePtr& state, const ResolveRequest& action, Context& ctx) {
  const AppState& s = *state;
  const auto index = indexById(s.requests, action.id);
  if (!index) return state;
  Request request = s.requests[*index];
  request.status = action.approve ? RequestStatus::Approved : RequestStatus::Declined;
  const std::string outcome = upperCased(request.id) + " " + std::string(toText(request.status));

  AppState next = s;
  next.requests = next.requests.replacedAt(*index, request);
  if (request.orderId) {
    // If the linked order is not found, only the thread line is skipped and the request is still
    // resolved.
    if (auto order = indexById(s.orders, *request.orderId)) {
      updateOrder(next, *order, [&](Order& changed) {
        changed.messages = changed.messages.pushedBack(makeMessage(s, ctx, MessageKind::Stage, "Request " + outcome));
      });
    }
  }
  appendLog(next, ctx, LogKind::Request, outcome + ": " + request.text);
  return commit(std::move(next));
}

StatePtr recordRequestExpense(const StatePtr& state, const RecordRequestExpense& action, Context& ctx) {
  const AppState& s = *state;
  const auto index = indexById(s.requests, action.id);
  // A filled `expenseId` means the question is settled, so repeating the action cannot book the
  // same cost twice.
  if (!index || s.requests[*index].expenseId) return state;
  Request request = s.requests[*index];
  if (action.skip) {
    // "none" is a marker and not the id of an expense. It fills the field so that a skipped
    // request also counts as settled by the check above.
    request.expenseId = "none";
    AppState next = s;
    next.requests = next.requests.replacedAt(*index, std::move(request));
    return commit(std::move(next));
  }
  // A request without an amount has nothing to put in the books.
  if (!request.amountPaise) return state;

  AppState next = s;
  // The cost goes to the team of the member who filed the request, not of the viewer who records
  // it, and has no team if none is found.
  const Team* team = teamOfMember(s, request.byMemberId);
  Expense expense{freshId(s.expenses, 'e', ctx), request.text, *request.amountPaise, ctx.now,
                  team ? std::optional<Id>(team->id) : std::nullopt};
  // The request keeps the new expense's id, so both lists are updated in the same draft and appear
  // together.
  request.expenseId = expense.id;
  next.expenses = next.expenses.pushedBack(expense);
  next.requests = next.requests.replacedAt(*index, request);
  appendLog(next, ctx, LogKind::Money, expenseLine(request.text, expense.amountPaise));
  return commit(std::move(next));
}

StatePtr addExpense(const StatePtr& state, const AddExpense& action, Context& ctx) {
  const AppState& s = *state;
  // The team is optional, but one that is given must exist.
  if (action.teamId && !indexById(s.teams, *action.teamId)) return state;

  AppState next = s;
  next.expenses =
      next.expenses.pushedBack(Expense{freshId(s.expenses, 'e', ctx), action.label, action.amountPaise, ctx.now, action.teamId});
  appendLog(next, ctx, LogKind::Money, expenseLine(action.label, action.amountPaise));
  return commit(std::move(next));
}

// A team's channel is created with its first message. The team is checked beforehand, so no
// channel is made for an unknown id.
StatePtr sendChannel(const StatePtr& state, const SendChannel& action, Context& ctx) {
  const AppState& s = *state;
  if (!indexById(s.teams, action.teamId)) return state;

  AppState next = s;
  const ThreadMessage message = makeMessage(s, ctx, MessageKind::Text, action.text);
  for (std::size_t i = 0; i < s.channels.size(); ++i) {
    // The message goes into the first channel found for the team, and the function returns from
    // inside the loop.
    if (s.channels[i].teamId != action.teamId) continue;
    Channel channel = s.channels[i];
    channel.messages = channel.messages.pushedBack(message);
    next.channels = next.channels.replacedAt(i, std::move(channel));
    return commit(std::move(next));
  }
  next.channels = next.channels.pushedBack(Channel{action.teamId, Thread{message}});
  return commit(std::move(next));
}

StatePtr broadcastToTeams(const StatePtr& state, const BroadcastToTeams& action, Context& ctx) {
  const AppState& s = *state;
  if (action.teamIds.empty()) return state;
  // All ids are checked before anything is written, so one unknown team stops the broadcast for
  // the others as well.
  for (const Id& teamId : action.teamIds) {
    if (!indexById(s.teams, teamId)) return state;
  }

  ThreadMessage message = makeMessage(s, ctx, MessageKind::Text, action.text);
  // `makeMessage` leaves this flag false; setting it tells these lines apart from ordinary channel
  // messages.
  message.broadcast = true;

  AppState next = s;
  next.broadcasts = next.broadcasts.pushedBack(Broadcast{message.author, message.at, action.text, action.teamIds});
  for (std::size_t i = 0; i < s.channels.size(); ++i) {
    if (!listed(action.teamIds, s.channels[i].teamId)) continue;
    Channel channel = s.channels[i];
    channel.messages = channel.messages.pushedBack(message);
    next.channels = next.channels.replacedAt(i, std::move(channel));
  }
  std::string teamList;
  const char* separator = "";
  // Walking the state's teams instead of the given ids puts the names in the state's own order and
  // names a team once even if its id was given twice.
  for (const Team& team : s.teams) {
    if (!listed(action.teamIds, team.id)) continue;
    teamList += separator + team.name;
    separator = ", ";
  }
  // Only the log shortens the text; the broadcast record and the channel messages hold it in full.
  appendLog(next, ctx, LogKind::Broadcast,
            "Broadcast to " + teamList + ": “" + shortened(action.text, kQuotedCharacters) + "”");
  return commit(std::move(next));
}

}  // namespace ondaro
