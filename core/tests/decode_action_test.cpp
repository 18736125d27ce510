/*
 * Checks which parsed JSON messages decodeAction turns into an Action, and which it drops by
 * returning nothing. A table pairs JSON texts with the variant index expected from each, and one
 * parameterised test runs every row. Two plain tests then cover what the table leaves out: the
 * field values an action carries, and input nested far too deeply. The expected indices are worked
 * out from default-built actions at start-up, so the table does not depend on the order of the
 * variant's alternatives.
 */
#include <gtest/gtest.h>

#include "reduce/decode_action.h"

namespace ondaro {
namespace {

using Json = nlohmann::ordered_json;

// What the page sends, and which action it becomes (nothing: the action is dropped).
struct DecodeCase {
  // Must be valid JSON even when the action in it is malformed: a syntax error would throw out of
  // Json::parse before the decoder is reached. The text is also printed on failure, which is how a
  // failing row is found.
  const char* json;
  // Empty is distinct from 0, because 0 is the index of the variant's first alternative and so a
  // real expectation.
  std::optional<std::size_t> alternative;  // index into Action
};

// The parameter is the variant, so index(Settle{}) first converts the value to a temporary Action
// and reads which alternative it holds. A type that is not an alternative of Action fails to
// compile here.
constexpr std::size_t index(const Action& action) { return action.index(); }
// Some of these read alike. kMove is MOVE_STAGE, which takes an order to a stage, while kStageMove
// is STAGE_MOVE, which takes a stage id and a direction. kTeam is STAGE_TEAM, not one of the TEAM_
// actions, and kRecord is RECORD_REQUEST_EXPENSE, while RECORD_PAYMENT is kPay.
const std::size_t kCreate = index(CreateOrder{}), kMove = index(MoveStage{}), kCancel = index(CancelOrder{}),
                  kBilled = index(MarkBilled{}), kPay = index(RecordPayment{}), kSettle = index(Settle{}),
                  kMessage = index(SendMessage{}), kRequest = index(AddRequest{}), kResolve = index(ResolveRequest{}),
                  kRecord = index(RecordRequestExpense{}), kExpense = index(AddExpense{}),
                  kChannel = index(SendChannel{}), kBroadcast = index(BroadcastToTeams{}), kAdd = index(StageAdd{}),
                  kRename = index(StageRename{}), kStageMove = index(StageMove{}), kDelete = index(StageDelete{}),
                  kTeam = index(StageTeam{}), kViewer = index(SetViewer{}), kSeen = index(SetSeen{}),
                  kDismiss = index(DismissToast{}), kReset = index(Reset{}), kBusiness = index(BusinessRename{}),
                  kCity = index(BusinessCity{}), kOwner = index(OwnerRename{}), kTeamAdd = index(TeamAdd{}),
                  kTeamRename = index(TeamRename{}), kTeamDelete = index(TeamDelete{}),
                  kMemberAdd = index(MemberAdd{}), kJoin = index(MemberJoin{}), kMemberTeam = index(MemberTeam{}),
                  kMemberRename = index(MemberRename{}), kMemberDelete = index(MemberDelete{});

// Holds nothing itself; it gives the test body GetParam(), one row of the table at a time.
class DecodeActionTest : public ::testing::TestWithParam<DecodeCase> {};

// The rows separate missing, null and wrongly typed fields. An optional field may be absent or
// null, as with "reason" in MOVE_STAGE, "colour" in TEAM_ADD and "teamId" in STAGE_TEAM, but a
// value of the wrong type there drops the whole action: "teamId": false does not count as no team.
// In a required field null is as bad as absence, so SETTLE with a null orderId and MEMBER_TEAM
// with a null teamId are both dropped.
TEST_P(DecodeActionTest, DecodesWellFormedActionsAndDropsTheRest) {
  const auto action = decodeAction(Json::parse(GetParam().json));
  // This has to be an ASSERT. If an action came back where none was expected, carrying on would
  // dereference the row's empty optional below.
  ASSERT_EQ(action.has_value(), GetParam().alternative.has_value()) << GetParam().json;
  // Past the assertion both optionals are filled or both are empty, so testing one covers both
  // dereferences.
  if (action) {
    EXPECT_EQ(action->index(), *GetParam().alternative) << GetParam().json;
  }
}

// The amounts probe the integer range. 0 and 5 pass, while 12.5, "100" and 1e300 are dropped.
// 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit integer. -9223372036854775808 is
// the lowest signed 64-bit value, so it would fit, yet it is expected to be dropped too. Decoding
// checks form and not sense: a "dir" of 7 passes, 0.5 does not. Words match by exact case, so
// "upi", "Sage" and "move_stage" are refused. The last rows cover a missing type and a top level
// that is not an object.
INSTANTIATE_TEST_SUITE_P(
    Page, DecodeActionTest,
    ::testing::Values(
        DecodeCase{R"({"type": "CREATE_ORDER", "clientName": "A", "title": "T", "valuePaise": 0, "due": 1765000000000})", kCreate},
        DecodeCase{R"({"type": "CREATE_ORDER", "id": "o1", "clientName": "A", "title": "T", "valuePaise": 5, "due": -5})", kCreate},
        DecodeCase{R"({"type": "CREATE_ORDER", "clientName": "A", "title": "T", "valuePaise": 12.5, "due": 1})", std::nullopt},
        DecodeCase{R"({"type": "CREATE_ORDER", "clientName": "A", "title": "T", "valuePaise": "100", "due": 1})", std::nullopt},
        DecodeCase{R"({"type": "CREATE_ORDER", "clientName": "A", "title": "T", "valuePaise": 1, "due": "+2d"})", std::nullopt},
        DecodeCase{R"({"type": "CREATE_ORDER", "clientName": "A", "title": "T", "valuePaise": 1})", std::nullopt},
        DecodeCase{R"({"type": "CREATE_ORDER", "clientName": "A", "title": "T", "valuePaise": 1e300, "due": 1})", std::nullopt},
        DecodeCase{R"({"type": "CREATE_ORDER", "clientName": "A", "title": "T", "valuePaise": 18446744073709551615, "due": 1})", std::nullopt},
        DecodeCase{R"({"type": "CREATE_ORDER", "clientName": "A", "title": "T", "valuePaise": -9223372036854775808, "due": 1})", std::nullopt},
        DecodeCase{R"({"type": "CREATE_ORDER", "id": 7, "clientName": "A", "title": "T", "valuePaise": 1, "due": 1})", std::nullopt},
        DecodeCase{R"({"type": "MOVE_STAGE", "orderId": "o1", "toStageId": "ready"})", kMove},
        DecodeCase{R"({"type": "MOVE_STAGE", "orderId": "o1", "toStageId": "ready", "reason": null, "paymentsChoice": "reverse", "billRef": ""})", kMove},
        DecodeCase{R"({"type": "MOVE_STAGE", "orderId": "o1", "toStageId": "ready", "paymentsChoice": "refund"})", std::nullopt},
        DecodeCase{R"({"type": "MOVE_STAGE", "orderId": "o1"})", std::nullopt},
        DecodeCase{R"({"type": "MOVE_STAGE", "orderId": ["o1"], "toStageId": "ready"})", std::nullopt},
        DecodeCase{R"({"type": "CANCEL_ORDER", "orderId": "o1", "reason": "r", "paymentsChoice": "keep"})", kCancel},
        DecodeCase{R"({"type": "CANCEL_ORDER", "orderId": "o1"})", std::nullopt},
        DecodeCase{R"({"type": "MARK_BILLED", "orderId": "o1"})", kBilled},
        DecodeCase{R"({"type": "MARK_BILLED", "orderId": "o1", "billRef": 41})", std::nullopt},
        DecodeCase{R"({"type": "RECORD_PAYMENT", "orderId": "o1", "amountPaise": 100, "method": "UPI"})", kPay},
        DecodeCase{R"({"type": "RECORD_PAYMENT", "orderId": "o1", "amountPaise": 100, "method": "Card"})", std::nullopt},
        DecodeCase{R"({"type": "RECORD_PAYMENT", "orderId": "o1", "amountPaise": 100, "method": "upi"})", std::nullopt},
        DecodeCase{R"({"type": "RECORD_PAYMENT", "orderId": "o1", "amountPaise": 100})", std::nullopt},
        DecodeCase{R"({"type": "SETTLE", "orderId": "o1"})", kSettle},
        DecodeCase{R"({"type": "SETTLE", "orderId": null})", std::nullopt},
        DecodeCase{R"({"type": "SEND_MESSAGE", "orderId": "o1", "kind": "text", "text": "hi"})", kMessage},
        DecodeCase{R"({"type": "SEND_MESSAGE", "orderId": "o1", "kind": "video", "text": "hi"})", std::nullopt},
        DecodeCase{R"({"type": "ADD_REQUEST", "text": "x", "urgent": true, "orderId": "o1", "amountPaise": 5})", kRequest},
        DecodeCase{R"({"type": "ADD_REQUEST", "text": "x", "urgent": "yes"})", std::nullopt},
        DecodeCase{R"({"type": "RESOLVE_REQUEST", "id": "r1", "approve": false})", kResolve},
        DecodeCase{R"({"type": "RESOLVE_REQUEST", "id": "r1"})", std::nullopt},
        DecodeCase{R"({"type": "RESOLVE_REQUEST", "id": "r1", "approve": 1})", std::nullopt},
        DecodeCase{R"({"type": "RECORD_REQUEST_EXPENSE", "id": "r1"})", kRecord},
        DecodeCase{R"({"type": "RECORD_REQUEST_EXPENSE", "id": "r1", "skip": true})", kRecord},
        DecodeCase{R"({"type": "ADD_EXPENSE", "label": "Gas", "amountPaise": 100})", kExpense},
        DecodeCase{R"({"type": "SEND_CHANNEL", "teamId": "kitchen", "text": "hi"})", kChannel},
        DecodeCase{R"({"type": "BROADCAST", "text": "hi", "teamIds": ["kitchen"]})", kBroadcast},
        DecodeCase{R"({"type": "BROADCAST", "text": "hi", "teamIds": "kitchen"})", std::nullopt},
        DecodeCase{R"({"type": "BROADCAST", "text": "hi", "teamIds": ["kitchen", 2]})", std::nullopt},
        DecodeCase{R"({"type": "STAGE_ADD", "name": "New stage", "afterId": "ready"})", kAdd},
        DecodeCase{R"({"type": "STAGE_ADD", "name": "New stage"})", std::nullopt},
        DecodeCase{R"({"type": "STAGE_RENAME", "id": "ready", "name": "R"})", kRename},
        DecodeCase{R"({"type": "STAGE_MOVE", "id": "ready", "dir": -1})", kStageMove},
        DecodeCase{R"({"type": "STAGE_MOVE", "id": "ready", "dir": 7})", kStageMove},
        DecodeCase{R"({"type": "STAGE_MOVE", "id": "ready", "dir": "1"})", std::nullopt},
        DecodeCase{R"({"type": "STAGE_MOVE", "id": "ready", "dir": 0.5})", std::nullopt},
        DecodeCase{R"({"type": "STAGE_DELETE", "id": "ready"})", kDelete},
        DecodeCase{R"({"type": "STAGE_TEAM", "id": "ready", "teamId": null})", kTeam},
        DecodeCase{R"({"type": "STAGE_TEAM", "id": "ready"})", kTeam},
        DecodeCase{R"({"type": "STAGE_TEAM", "id": "ready", "teamId": false})", std::nullopt},
        DecodeCase{R"({"type": "SET_VIEWER", "id": "owner"})", kViewer},
        DecodeCase{R"({"type": "SET_SEEN", "key": "o:o1"})", kSeen},
        DecodeCase{R"({"type": "SET_SEEN"})", std::nullopt},
        DecodeCase{R"({"type": "DISMISS_TOAST"})", kDismiss},
        DecodeCase{R"({"type": "RESET", "json": {}})", kReset},
        DecodeCase{R"({"type": "RESET"})", std::nullopt},
        DecodeCase{R"({"type": "BUSINESS_RENAME", "name": "Matka Kulfi"})", kBusiness},
        DecodeCase{R"({"type": "BUSINESS_RENAME"})", std::nullopt},
        DecodeCase{R"({"type": "BUSINESS_CITY", "city": ""})", kCity},
        DecodeCase{R"({"type": "BUSINESS_CITY", "city": null})", std::nullopt},
        DecodeCase{R"({"type": "OWNER_RENAME", "name": "Meera Joshi"})", kOwner},
        DecodeCase{R"({"type": "OWNER_RENAME", "name": ["Meera"]})", std::nullopt},
        DecodeCase{R"({"type": "TEAM_ADD", "name": "Packing", "colour": "sage"})", kTeamAdd},
        DecodeCase{R"({"type": "TEAM_ADD", "name": "Packing", "colour": null})", kTeamAdd},
        DecodeCase{R"({"type": "TEAM_ADD", "name": "Packing"})", kTeamAdd},
        DecodeCase{R"({"type": "TEAM_ADD", "name": "Packing", "colour": "pink"})", std::nullopt},
        DecodeCase{R"({"type": "TEAM_ADD", "name": "Packing", "colour": "Sage"})", std::nullopt},
        DecodeCase{R"({"type": "TEAM_ADD", "name": "Packing", "colour": 2})", std::nullopt},
        DecodeCase{R"({"type": "TEAM_RENAME", "id": "kitchen", "name": "Rasoi"})", kTeamRename},
        DecodeCase{R"({"type": "TEAM_RENAME", "name": "Rasoi"})", std::nullopt},
        DecodeCase{R"({"type": "TEAM_DELETE", "id": "kitchen"})", kTeamDelete},
        DecodeCase{R"({"type": "MEMBER_ADD", "name": "Priya", "teamId": "kitchen"})", kMemberAdd},
        DecodeCase{R"({"type": "MEMBER_ADD", "name": "Priya", "role": "Rider", "teamId": "kitchen"})", kMemberAdd},
        DecodeCase{R"({"type": "MEMBER_ADD", "name": "Priya", "role": 1, "teamId": "kitchen"})", std::nullopt},
        DecodeCase{R"({"type": "MEMBER_ADD", "name": "Priya"})", std::nullopt},
        DecodeCase{R"({"type": "MEMBER_JOIN", "id": "m-imran"})", kJoin},
        DecodeCase{R"({"type": "MEMBER_TEAM", "id": "m-lata", "teamId": "accounts"})", kMemberTeam},
        DecodeCase{R"({"type": "MEMBER_TEAM", "id": "m-lata", "teamId": null})", std::nullopt},
        DecodeCase{R"({"type": "MEMBER_RENAME", "id": "m-lata", "name": "Lata Shinde"})", kMemberRename},
        DecodeCase{R"({"type": "MEMBER_DELETE", "id": "m-lata"})", kMemberDelete},
        DecodeCase{R"({"type": "MEMBER_DELETE"})", std::nullopt},
        DecodeCase{R"({"type": "move_stage", "orderId": "o1", "toStageId": "ready"})", std::nullopt},
        DecodeCase{R"({"type": "LAUNCH"})", std::nullopt},
        DecodeCase{R"({"type": null})", std::nullopt},
        DecodeCase{R"({})", std::nullopt},
        DecodeCase{R"("SETTLE")", std::nullopt},
        DecodeCase{R"(null)", std::nullopt}));

TEST(DecodeActionTest, CarriesEveryFieldAsSent) {
  // The spaces around the reason would show up any trimming in the decoder, and the unknown key
  // "extra" must not cause the action to be dropped.
  const auto action = decodeAction(Json::parse(R"({"type": "MOVE_STAGE", "orderId": "o4", "toStageId": "making",
      "reason": " wrong flavour ", "paymentsChoice": "reverse", "billRef": "B-1", "extra": 1})"));
  // Stops the test before an empty optional is dereferenced on the next line.
  ASSERT_TRUE(action);
  // std::get throws if the variant holds another alternative, so a wrong type ends the test here.
  // The reference points into action, which has to stay alive while move is used.
  const auto& move = std::get<MoveStage>(*action);
  EXPECT_EQ(move.orderId, "o4");
  EXPECT_EQ(move.toStageId, "making");
  EXPECT_EQ(move.reason, " wrong flavour ");
  // The field is optional, and an optional equals a plain value only when it holds one, so this
  // fails on a missing choice as well as on a wrong one.
  EXPECT_EQ(move.paymentsChoice, PaymentsChoice::Reverse);
  EXPECT_EQ(move.billRef, "B-1");

  const auto create = decodeAction(Json::parse(R"({"type": "CREATE_ORDER", "clientName": "Joshi", "title": "Sticks",
      "valuePaise": 450000, "due": 1765100000000})"));
  ASSERT_TRUE(create);
  const auto& order = std::get<CreateOrder>(*create);
  // A missing id stays empty after decoding; an id is given only when the action is applied.
  EXPECT_FALSE(order.id);
  // Amounts are whole paise, 100 to the rupee, so this is ₹4,500.
  EXPECT_EQ(order.valuePaise, 450000);
  // The number sent for "due" becomes the timestamp unchanged, with no scaling.
  EXPECT_EQ(order.due, Timestamp(1765100000000));
}

// Decoding copies a reset's dataset, and a copy recurses once a level.
TEST(DecodeActionTest, AnActionNestedBeyondAnyDatasetIsDropped) {
  // Gives one valid array nested 100,000 levels deep. The parser tracks nesting on the heap and
  // not with a call per level, so the text can be parsed and handed to the decoder.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  EXPECT_FALSE(decodeAction(Json::parse(R"({"type": "RESET", "json": )" + deep + "}")));
  // The depth counts even under a key that SETTLE does not use. Without "extra" this action
  // decodes, and an unknown key alone does no harm, so the nesting is the only reason to drop it.
  EXPECT_FALSE(decodeAction(Json::parse(R"({"type": "SETTLE", "orderId": "o1", "extra": )" + deep + "}")));
  // The other side of the limit: two objects and four arrays make six levels, which must still
  // pass. It also shows that decoding does not judge the dataset's shape, since "business" is an
  // array here.
  EXPECT_TRUE(decodeAction(Json::parse(R"({"type": "RESET", "json": {"business": [[[[1]]]]}})")));
}

}  // namespace
}  // namespace ondaro
