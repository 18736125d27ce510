/*
 * Turns a JSON object sent by the page into a typed Action, or into nothing if it cannot be used.
 * The object's "type" picks a row from a table of small decoders, and that decoder reads its
 * fields through an ActionFields reader. Refusals are gathered in the reader and checked once
 * after decoding, so a half-read action never gets out. A new action needs a row here as well as a
 * place in the Action variant.
 */
#include "reduce/decode_action.h"

#include <string_view>
#include <utility>

#include "load/json_depth.h"
#include "reduce/action_fields.h"

namespace ondaro {
namespace {

using Json = nlohmann::ordered_json;
using Decoder = Action (*)(ActionFields&);

// Brace initialisation reads the fields left to right, so each decoder reads like
// the action's field list.
const std::pair<std::string_view, Decoder> kDecoders[] = {
    {"CREATE_ORDER",
     [](ActionFields& f) -> Action {
       // The values fill CreateOrder by position. clientName and title are both strings, so
       // swapping them would compile and quietly exchange the two. An absent id stays none, but
       // any other missing field drops the action.
       return CreateOrder{f.optionalText("id"), f.text("clientName"), f.text("title"), f.paise("valuePaise"),
                          f.time("due")};
     }},
    {"MOVE_STAGE",
     [](ActionFields& f) -> Action {
       // A paymentsChoice that is present but not a known word drops the whole move; it is not
       // treated as none.
       return MoveStage{f.text("orderId"), f.text("toStageId"), f.optionalText("reason"),
                        f.optionalChoice<PaymentsChoice>("paymentsChoice"), f.optionalText("billRef")};
     }},
    {"CANCEL_ORDER",
     [](ActionFields& f) -> Action {
       return CancelOrder{f.text("orderId"), f.text("reason"), f.optionalChoice<PaymentsChoice>("paymentsChoice")};
     }},
    {"MARK_BILLED",
     [](ActionFields& f) -> Action { return MarkBilled{f.text("orderId"), f.optionalText("billRef")}; }},
    {"RECORD_PAYMENT",
     [](ActionFields& f) -> Action {
       // The method is required here, so a payment sent without one is dropped rather than
       // recorded with the struct's default.
       return RecordPayment{f.text("orderId"), f.paise("amountPaise"), f.choice<PaymentMethod>("method"),
                            f.optionalText("note")};
     }},
    {"SETTLE", [](ActionFields& f) -> Action { return Settle{f.text("orderId")}; }},
    {"SEND_MESSAGE",
     [](ActionFields& f) -> Action {
       return SendMessage{f.text("orderId"), f.choice<MessageKind>("kind"), f.text("text")};
     }},
    {"ADD_REQUEST",
     [](ActionFields& f) -> Action {
       // A missing "urgent" means false, but a present one must be a real boolean: the string
       // "true" drops the request.
       return AddRequest{f.text("text"), f.optionalText("detail"), f.optionalPaise("amountPaise"),
                         f.optionalFlag("urgent"), f.optionalText("orderId")};
     }},
    {"RESOLVE_REQUEST",
     [](ActionFields& f) -> Action { return ResolveRequest{f.text("id"), f.flag("approve")}; }},
    {"RECORD_REQUEST_EXPENSE",
     [](ActionFields& f) -> Action {
       return RecordRequestExpense{f.text("id"), f.optionalFlag("skip")};
     }},
    {"ADD_EXPENSE",
     [](ActionFields& f) -> Action {
       // An expense without a teamId is accepted and belongs to no team.
       return AddExpense{f.text("label"), f.paise("amountPaise"), f.optionalText("teamId")};
     }},
    {"SEND_CHANNEL",
     [](ActionFields& f) -> Action { return SendChannel{f.text("teamId"), f.text("text")}; }},
    {"BROADCAST",
     [](ActionFields& f) -> Action { return BroadcastToTeams{f.text("text"), f.texts("teamIds")}; }},
    {"STAGE_ADD", [](ActionFields& f) -> Action { return StageAdd{f.text("name"), f.text("afterId")}; }},
    {"STAGE_RENAME",
     [](ActionFields& f) -> Action { return StageRename{f.text("id"), f.text("name")}; }},
    {"STAGE_MOVE", [](ActionFields& f) -> Action { return StageMove{f.text("id"), f.integer("dir")}; }},
    {"STAGE_DELETE", [](ActionFields& f) -> Action { return StageDelete{f.text("id")}; }},
    {"STAGE_TEAM",
     [](ActionFields& f) -> Action { return StageTeam{f.text("id"), f.optionalText("teamId")}; }},
    {"SET_VIEWER", [](ActionFields& f) -> Action { return SetViewer{f.text("id")}; }},
    {"SET_SEEN", [](ActionFields& f) -> Action { return SetSeen{f.text("key")}; }},
    {"DISMISS_TOAST", [](ActionFields&) -> Action { return DismissToast{}; }},
    {"RESET", [](ActionFields& f) -> Action { return Reset{f.value("json")}; }},
    {"BUSINESS_RENAME", [](ActionFields& f) -> Action { return BusinessRename{f.text("name")}; }},
    {"BUSINESS_CITY", [](ActionFields& f) -> Action { return BusinessCity{f.text("city")}; }},
    {"OWNER_RENAME", [](ActionFields& f) -> Action { return OwnerRename{f.text("name")}; }},
    {"TEAM_ADD",
     [](ActionFields& f) -> Action { return TeamAdd{f.text("name"), f.optionalChoice<AvatarColour>("colour")}; }},
    {"TEAM_RENAME", [](ActionFields& f) -> Action { return TeamRename{f.text("id"), f.text("name")}; }},
    {"TEAM_DELETE", [](ActionFields& f) -> Action { return TeamDelete{f.text("id")}; }},
    {"MEMBER_ADD",
     [](ActionFields& f) -> Action { return MemberAdd{f.text("name"), f.optionalText("role"), f.text("teamId")}; }},
    {"MEMBER_JOIN", [](ActionFields& f) -> Action { return MemberJoin{f.text("id")}; }},
    {"MEMBER_TEAM", [](ActionFields& f) -> Action { return MemberTeam{f.text("id"), f.text("teamId")}; }},
    {"MEMBER_RENAME", [](ActionFields& f) -> Action { return MemberRename{f.text("id"), f.text("name")}; }},
    {"MEMBER_DELETE", [](ActionFields& f) -> Action { return MemberDelete{f.text("id")}; }},
};

}  // namespace

// Gives none for anything that is not an object, is nested too deep, has no known type or has a
// bad field, without telling the caller which. Keys that a decoder does not ask for are ignored.
std::optional<Action> decodeAction(const Json& json) {
  // Decoding copies a reset's dataset, one level down, and a copy recurses once a level.
  if (!json.is_object() || nestedDeeperThan(json, kDeepestNesting + 1)) return std::nullopt;
  auto type = json.find("type");
  // The kind is checked here because get_ref below throws when the value is not a string.
  if (type == json.end() || !type->is_string()) return std::nullopt;
  for (const auto& [name, decode] : kDecoders) {
    // The match is exact and sensitive to case, so "settle" finds no row.
    if (name != type->get_ref<const std::string&>()) continue;
    ActionFields fields(json);
    // A decoder runs to its end even after a bad field, filling in fallbacks such as an empty
    // string or zero. The action may be used only once ok() has been checked.
    Action action = decode(fields);
    if (!fields.ok()) return std::nullopt;
    return action;
  }
  return std::nullopt;
}

}  // namespace ondaro
