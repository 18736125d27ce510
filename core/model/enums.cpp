/*
 * Maps enumerators to their texts and back through one constexpr table per enumeration, so the two
 * directions cannot drift apart. The toText overloads and fromText specialisations only pick the
 * table; nameOf and valueOf do the search. A new enumerator needs a pair in its table as well as
 * its place in the header: without one the code still compiles, but toText gives an empty view.
 */
#include "model/enums.h"

#include <array>
#include <utility>

namespace ondaro {
namespace {

// N is written out by hand at each table. Too many pairs for it fail to compile, but too few leave
// blank entries at the end, pairing the enumerator of value zero with an empty name, which valueOf
// would then match for empty text.
template <class Enum, std::size_t N>
using Names = std::array<std::pair<Enum, std::string_view>, N>;

constexpr Names<StageLock, 4> kStageLocks{{
    {StageLock::New, "new"}, {StageLock::Delivered, "delivered"}, {StageLock::Billed, "billed"}, {StageLock::Paid, "paid"}}};
constexpr Names<MessageKind, 4> kMessageKinds{{
    {MessageKind::Text, "text"}, {MessageKind::Photo, "photo"}, {MessageKind::Stage, "stage"}, {MessageKind::Money, "money"}}};
// These names are capitalised, unlike those of the other tables, and the comparison is exact:
// "Cash" is found, "cash" is not.
constexpr Names<PaymentMethod, 4> kPaymentMethods{{
    {PaymentMethod::UPI, "UPI"}, {PaymentMethod::Cash, "Cash"}, {PaymentMethod::Bank, "Bank"}, {PaymentMethod::Other, "Other"}}};
constexpr Names<RequestKind, 2> kRequestKinds{{{RequestKind::Expense, "expense"}, {RequestKind::Other, "other"}}};
constexpr Names<RequestStatus, 3> kRequestStatuses{{
    {RequestStatus::Pending, "pending"}, {RequestStatus::Approved, "approved"}, {RequestStatus::Declined, "declined"}}};
constexpr Names<LogKind, 6> kLogKinds{{
    {LogKind::Stage, "stage"}, {LogKind::Money, "money"}, {LogKind::Request, "request"},
    {LogKind::Broadcast, "broadcast"}, {LogKind::Workflow, "workflow"}, {LogKind::Business, "business"}}};
constexpr Names<ViewerRole, 2> kViewerRoles{{{ViewerRole::Owner, "owner"}, {ViewerRole::Member, "member"}}};
constexpr Names<PaymentsChoice, 2> kPaymentsChoices{{{PaymentsChoice::Keep, "keep"}, {PaymentsChoice::Reverse, "reverse"}}};
constexpr Names<PaymentStatus, 4> kPaymentStatuses{{
    {PaymentStatus::Unbilled, "unbilled"}, {PaymentStatus::Unpaid, "unpaid"},
    {PaymentStatus::Partly, "partly"}, {PaymentStatus::Paid, "paid"}}};
constexpr Names<AvatarColour, 5> kAvatarColours{{
    {AvatarColour::Indigo, "indigo"}, {AvatarColour::Clay, "clay"}, {AvatarColour::Sage, "sage"},
    {AvatarColour::Stone, "stone"}, {AvatarColour::Charcoal, "charcoal"}}};

// A linear scan, enough for tables of at most six pairs. The view returned points at a string
// literal, so it stays good for the life of the program.
template <class Enum, std::size_t N>
std::string_view nameOf(const Names<Enum, N>& names, Enum value) {
  for (const auto& [candidate, name] : names) {
    if (candidate == value) return name;
  }
  return {};
}

// Text that matches no name gives nullopt, leaving the caller to choose a default or refuse it.
template <class Enum, std::size_t N>
std::optional<Enum> valueOf(const Names<Enum, N>& names, std::string_view text) {
  for (const auto& [value, name] : names) {
    if (name == text) return value;
  }
  return std::nullopt;
}

}  // namespace

std::string_view toText(StageLock value) { return nameOf(kStageLocks, value); }
std::string_view toText(MessageKind value) { return nameOf(kMessageKinds, value); }
std::string_view toText(PaymentMethod value) { return nameOf(kPaymentMethods, value); }
std::string_view toText(RequestKind value) { return nameOf(kRequestKinds, value); }
std::string_view toText(RequestStatus value) { return nameOf(kRequestStatuses, value); }
std::string_view toText(LogKind value) { return nameOf(kLogKinds, value); }
std::string_view toText(ViewerRole value) { return nameOf(kViewerRoles, value); }
std::string_view toText(PaymentsChoice value) { return nameOf(kPaymentsChoices, value); }
std::string_view toText(PaymentStatus value) { return nameOf(kPaymentStatuses, value); }
std::string_view toText(AvatarColour value) { return nameOf(kAvatarColours, value); }

// The header only declares the template, so an enumeration without a specialisation here fails at
// link time. Callers must name the type, since the text alone cannot settle it: "paid" is both a
// StageLock and a PaymentStatus.
template <> std::optional<StageLock> fromText(std::string_view t) { return valueOf(kStageLocks, t); }
template <> std::optional<MessageKind> fromText(std::string_view t) { return valueOf(kMessageKinds, t); }
template <> std::optional<PaymentMethod> fromText(std::string_view t) { return valueOf(kPaymentMethods, t); }
template <> std::optional<RequestKind> fromText(std::string_view t) { return valueOf(kRequestKinds, t); }
template <> std::optional<RequestStatus> fromText(std::string_view t) { return valueOf(kRequestStatuses, t); }
template <> std::optional<LogKind> fromText(std::string_view t) { return valueOf(kLogKinds, t); }
template <> std::optional<ViewerRole> fromText(std::string_view t) { return valueOf(kViewerRoles, t); }
template <> std::optional<PaymentsChoice> fromText(std::string_view t) { return valueOf(kPaymentsChoices, t); }
template <> std::optional<PaymentStatus> fromText(std::string_view t) { return valueOf(kPaymentStatuses, t); }
template <> std::optional<AvatarColour> fromText(std::string_view t) { return valueOf(kAvatarColours, t); }

}  // namespace ondaro
