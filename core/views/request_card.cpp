#include "views/request_card.h"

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
  std::string label = (team ? isolated(team->name) : "Team") + " · " + isolated(upperCased(request.id));
  if (!compact && request.orderId) {
    if (const Order* order = orderById(state, *request.orderId)) label += " · " + orderCode(state, *order);
  }
  return label;
}

nlohmann::json statusLine(const Request& request, bool owner) {
  const std::string byWhom = owner ? " by you" : " by owner";
  switch (request.status) {
    case RequestStatus::Pending:
      return {{"icon", "clock"}, {"text", "Waiting for owner"}, {"tone", "mute"}};
    case RequestStatus::Approved:
      return {{"icon", "check-circle"}, {"text", "Approved" + byWhom}, {"tone", "ok"}};
    case RequestStatus::Declined:
      return {{"icon", "x-circle"}, {"text", "Declined" + byWhom}, {"tone", "mute"}};
  }
  return nullptr;
}

// Only an amount can go into the books, and only once.
bool offersExpense(const Request& request, bool owner) {
  return owner && request.status == RequestStatus::Approved && request.kind == RequestKind::Expense &&
         request.amountPaise && !request.expenseId;
}

}  // namespace

nlohmann::json requestCard(const AppState& state, const Request& request, bool compact) {
  const bool owner = viewerIdentity(state).role == ViewerRole::Owner;
  const bool decide = owner && request.status == RequestStatus::Pending;
  const bool hasAmount = request.amountPaise && *request.amountPaise != 0;
  const bool hasDetail = request.detail && !request.detail->empty();
  return {
      {"id", request.id},
      {"compact", compact},
      {"label", cardLabel(state, request, compact)},
      {"urgent", request.urgent},
      {"title", request.text},
      {"amount", hasAmount ? nlohmann::json(formatRupees(*request.amountPaise)) : nlohmann::json()},
      {"detail", hasDetail ? nlohmann::json(*request.detail) : nlohmann::json()},
      {"decide", decide},
      {"status", decide ? nlohmann::json() : statusLine(request, owner)},
      {"offer", offersExpense(request, owner) ? nlohmann::json("Record " + formatRupees(*request.amountPaise) + " as expense")
                                              : nlohmann::json()},
      {"recorded", request.expenseId.has_value() && *request.expenseId != "none"},
  };
}

}  // namespace ondaro
