/*
 * Defines one plain struct for each thing a user can ask for and gathers them in the Action
 * variant. The structs carry only the request; the checks against the state are made by the
 * functions that take them. The page decoder fills them by position, so the order of the fields is
 * part of the contract: swapping two strings would still compile but mix up their values.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/app_state.h"
#include "model/enums.h"
#include "model/records.h"

namespace ondaro {

// Orders.

struct CreateOrder {
  std::optional<Id> id;  // none: the next counter value
  std::string clientName;
  std::string title;
  Paise valuePaise = 0;
  Timestamp due;
};

// The three optional fields are none when the page leaves them out or sends null.
struct MoveStage {
  Id orderId;
  Id toStageId;
  std::optional<std::string> reason;
  std::optional<PaymentsChoice> paymentsChoice;
  std::optional<std::string> billRef;
};

struct CancelOrder {
  Id orderId;
  std::string reason;
  std::optional<PaymentsChoice> paymentsChoice;
};

struct MarkBilled {
  Id orderId;
  std::optional<std::string> billRef;
};

// Amounts are whole paise, so 1,500.50 rupees is 150050. The page must name a method; the default
// serves only actions built in code.
struct RecordPayment {
  Id orderId;
  Paise amountPaise = 0;
  PaymentMethod method = PaymentMethod::UPI;
  std::optional<std::string> note;
};

struct Settle {
  Id orderId;
};

struct SendMessage {
  Id orderId;
  MessageKind kind = MessageKind::Text;
  std::string text;
};

// Requests, expenses and channels.

struct AddRequest {
  std::string text;
  std::optional<std::string> detail;
  std::optional<Paise> amountPaise;
  bool urgent = false;
  std::optional<Id> orderId;
};

struct ResolveRequest {
  Id id;
  bool approve = false;
};

// From the page, a missing skip reads as false, whereas a missing approve in ResolveRequest drops
// the action.
struct RecordRequestExpense {
  Id id;
  bool skip = false;
};

struct AddExpense {
  std::string label;
  Paise amountPaise = 0;
  std::optional<Id> teamId;
};

struct SendChannel {
  Id teamId;
  std::string text;
};

struct BroadcastToTeams {
  std::string text;
  std::vector<Id> teamIds;
};

// Workflow and persona.

struct StageAdd {
  std::string name;
  Id afterId;
};

struct StageRename {
  Id id;
  std::string name;
};

struct StageMove {
  Id id;
  std::int64_t dir = 0;  // −1 up, +1 down; anything else moves nothing
};

struct StageDelete {
  Id id;
};

struct StageTeam {
  Id id;
  std::optional<Id> teamId;  // none: the owner does the stage
};

struct SetViewer {
  Id id;
};

struct SetSeen {
  ThreadKey key;
};

struct DismissToast {};

// Holds its own copy of the JSON, so it does not depend on the object it was decoded from.
struct Reset {
  nlohmann::ordered_json json;
};

// The business itself, its teams and its people.

struct BusinessRename {
  std::string name;
};

// An empty or blank city is allowed and clears the one that was set.
struct BusinessCity {
  std::string city;
};

struct OwnerRename {
  std::string name;
};

struct TeamAdd {
  std::string name;
  std::optional<AvatarColour> colour = std::nullopt;  // none: the colour its name gives
};

struct TeamRename {
  Id id;
  std::string name;
};

struct TeamDelete {
  Id id;
};

// A missing or blank role leaves the new member with the default role of Member.
struct MemberAdd {
  std::string name;
  std::optional<std::string> role;
  Id teamId;
};

struct MemberJoin {
  Id id;
};

// Names an existing member and an existing team; if either is unknown, nothing changes.
struct MemberTeam {
  Id id;
  Id teamId;
};

struct MemberRename {
  Id id;
  std::string name;
};

struct MemberDelete {
  Id id;
};

using Action = std::variant<CreateOrder, MoveStage, CancelOrder, MarkBilled, RecordPayment, Settle, SendMessage,
                            AddRequest, ResolveRequest, RecordRequestExpense, AddExpense, SendChannel,
                            BroadcastToTeams, StageAdd, StageRename, StageMove, StageDelete, StageTeam, SetViewer,
                            SetSeen, DismissToast, Reset, BusinessRename, BusinessCity, OwnerRename, TeamAdd,
                            TeamRename, TeamDelete, MemberAdd, MemberJoin, MemberTeam, MemberRename, MemberDelete>;

}  // namespace ondaro
