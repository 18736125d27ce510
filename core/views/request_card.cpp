/*
 * Writes a request as a JSON card whose contents depend on who is looking. The viewer's role and
 * the request's status together decide between asking for a decision and showing a status line,
 * and whether an approved expense can still be recorded. Missing or empty optional parts are
 * written as null rather than left out.
 */
#include "views/request_card.h"

#include <optional>
#include <string>

#include "format/rupees.h"
#include "reduce/text_ops.h"
#include "select/identity.h"
#include "select/orders.h"
#include "select/stages.h"
#include "views/bidi_isolate.h"

namespace ondaro {
namespace {

std::string cardLabel(const AppState& state, const Request& request, bool compact) {
  const Team* team = teamOfMember(state, request.byMemberId);
  // A request whose member belongs to no team still gets a label, starting with "Team".
  std::string label = (team ? isolated(team->name) : "Team") + " · " + isolated(upperCased(request.id));
  // An orderId that matches no order adds nothing to the label.
  if (!compact && request.orderId) {
    if (const Order* order = orderById(state, *request.orderId)) label += " · " + orderCode(state, *order);
  }
  return label;
}

void writeStatusLine(JsonWriter& out, const Request& request, bool owner) {
  const std::string byWhom = owner ? " by you" : " by owner";
  switch (request.status) {
    case RequestStatus::Pending:
      JsonObject(out).field("icon", "clock").field("text", "Waiting for owner").field("tone", "mute");
      return;
    case RequestStatus::Approved:
      JsonObject(out).field("icon", "check-circle").field("text", "Approved" + byWhom).field("tone", "ok");
      return;
    case RequestStatus::Declined:
      JsonObject(out).field("icon", "x-circle").field("text", "Declined" + byWhom).field("tone", "mute");
      return;
  }
  // For a status outside the three cases; the key is already open, so a value has to follow it.
  out.null();
}

// Only an amount can go into the books, and only once.
bool offersExpense(const Request& request, bool owner) {
  // Testing amountPaise here is what lets the caller dereference it when it builds the offer's
  // text.
  return owner && request.status == RequestStatus::Approved && request.kind == RequestKind::Expense &&
         request.amountPaise && !request.expenseId;
}

}  // namespace

void writeRequestCard(JsonWriter& out, const AppState& state, const Request& request, bool compact) {
  const bool owner = viewerIdentity(state).role == ViewerRole::Owner;
  const bool decide = owner && request.status == RequestStatus::Pending;
  const bool hasAmount = request.amountPaise && *request.amountPaise != 0;
  const bool hasDetail = request.detail && !request.detail->empty();
  JsonObject card(out);
  card.field("id", request.id)
      .field("compact", compact)
      .field("label", cardLabel(state, request, compact))
      .field("urgent", request.urgent)
      .field("title", request.text)
      .field("amount", hasAmount ? std::optional(formatRupees(*request.amountPaise)) : std::nullopt)
      .field("detail", hasDetail ? request.detail : std::nullopt)
      .field("decide", decide);
  // The owner of a pending request gets the decision instead of a status line, so the two never
  // appear together.
  if (decide) {
    card.field("status", nullptr);
  } else {
    writeStatusLine(card.key("status"), request, owner);
  }
  // An expenseId of "none" ends the offer without counting as recorded; any other id ends it and
  // sets "recorded".
  card.field("offer", offersExpense(request, owner)
                          ? std::optional("Record " + formatRupees(*request.amountPaise) + " as expense")
                          : std::nullopt)
      .field("recorded", request.expenseId.has_value() && *request.expenseId != "none");
}

}  // namespace ondaro
