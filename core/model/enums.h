#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ondaro {

enum class StageLock { New, Delivered, Billed, Paid };
enum class MessageKind { Text, Photo, Stage, Money };
enum class PaymentMethod { UPI, Cash, Bank, Other };
enum class RequestKind { Expense, Other };
enum class RequestStatus { Pending, Approved, Declined };
enum class LogKind { Stage, Money, Request, Broadcast, Workflow, Business };
enum class ViewerRole { Owner, Member };
enum class PaymentsChoice { Keep, Reverse };
enum class PaymentStatus { Unbilled, Unpaid, Partly, Paid };
// The five colour pairs of the avatar tiles, by the names a dataset and the page use.
enum class AvatarColour { Indigo, Clay, Sage, Stone, Charcoal };

// Each enumeration reads and writes the exact text the dataset and the page use.
std::string_view toText(StageLock value);
std::string_view toText(MessageKind value);
std::string_view toText(PaymentMethod value);
std::string_view toText(RequestKind value);
std::string_view toText(RequestStatus value);
std::string_view toText(LogKind value);
std::string_view toText(ViewerRole value);
std::string_view toText(PaymentsChoice value);
std::string_view toText(PaymentStatus value);
std::string_view toText(AvatarColour value);

template <class Enum>
std::optional<Enum> fromText(std::string_view text);

// A human message is one a person wrote; stage and money lines are written by actions.
inline bool isHuman(MessageKind kind) { return kind == MessageKind::Text || kind == MessageKind::Photo; }

}  // namespace ondaro
