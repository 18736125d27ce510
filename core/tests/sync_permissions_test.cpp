/*
 * Checks, case by case, whether a person may send an action on one sample business, and the exact
 * sentence that refuses it. Each case runs through a single parameterized test: its JSON becomes
 * an action, refusalFor is asked about it, and the answer is compared with the expected text. The
 * state is loaded once and shared read-only by the cases. Nothing here applies an action, so an
 * allowed deletion changes nothing for the cases after it, and they can run in any order or alone.
 */
#include <gtest/gtest.h>

#include "reduce_fixture.h"
#include "sync/permissions.h"

namespace ondaro::sync {
namespace {

using reducing::Json;

// Who sends the action on kulfi, and the toast that refuses it (empty: allowed).
// Kitchen (Suresh) does confirmed, making and ready; Delivery (Ravi) does delivered;
// Accounts (Anjali) does billed and paid. o1 is making, o2 confirmed, o3 ready, o4
// billed, o6 new, o7 cancelled, o8 delivered.
struct PermissionCase {
  // The sender's id: "owner" or a member's id such as "m-ravi". Ids that match nobody, the empty
  // one included, are cases in their own right and expect a refusal.
  const char* person;
  // JSON text rather than a built action, so that a case starts from what a device would send and
  // passes through decodeAction on its way to the check.
  const char* action;
  // Compared as a whole, not by its start, so a change to the wording in the permission code has
  // to be made here too.
  const char* refusal;
};

class PermissionsTest : public ::testing::TestWithParam<PermissionCase> {
 protected:
  // The static pointer is set on the first call and lives until the program ends, which keeps the
  // returned reference valid after the function returns. With a plain local pointer the state
  // could be gone before the test reads it.
  static const AppState& kulfi() {
    static const StatePtr state = reducing::loadState(reducing::sampleJson("kulfi"));
    return *state;
  }
};

TEST_P(PermissionsTest, AllowsWhatThePersonsScreensOffer) {
  const PermissionCase& c = GetParam();
  // Two ways to fail before the check is reached: parse throws on text that is not JSON, and
  // decodeAction gives an empty optional for an action it does not accept.
  const auto action = decodeAction(Json::parse(c.action));
  // This has to stop the test rather than only record a failure, because the next statement
  // dereferences the optional, which is undefined when it is empty.
  ASSERT_TRUE(action.has_value()) << c.action;
  const auto refusal = refusalFor(kulfi(), c.person, *action);
  // An allowed action comes back as an empty optional, and value_or turns that into the empty text
  // that kAllowed holds. A refusal with an empty sentence would therefore look the same as
  // permission.
  EXPECT_EQ(refusal.value_or(""), c.refusal) << c.person << " sends " << c.action;
}

constexpr const char* kAllowed = "";
// Shared by MOVE_STAGE, MARK_BILLED and SETTLE, since billing and settling are judged as stage
// moves: Suresh billing o1, which is still in making, gets the same sentence as if he had moved it
// too far.
constexpr const char* kOwnerMoves = "Only the owner can move an order back or past a stage your team doesn't do.";
constexpr const char* kOwnerSetsUp = "Can't change — only the owner sets up the business.";
// Kept apart from kOwnerSetsUp: the STAGE_ actions answer with this sentence, while changes to the
// business, its teams and its members answer with the other.
constexpr const char* kWorkflow = "Only the owner can change the workflow.";
// The one refusal in the table that the owner gets as well.
constexpr const char* kNoReset = "Can't start over — this business is shared with its people.";
// For an id that is not among the people at all. A member who is listed but has not joined, like
// m-imran, gets a different sentence that tells them to join first.
constexpr const char* kNotAPerson = "You are no longer one of this business's people.";

// A team is judged by the stage an order is leaving and may take it just one stage on. Suresh's o1
// is in making, so ready is allowed, delivered skips a stage and confirmed goes back; o3 may go
// from ready to delivered although Delivery does that stage. Writing on an order is a separate
// rule: moving o6 is refused, yet a message on it is allowed. An unknown order such as "gone" gets
// no refusal, so an allowed answer does not prove that the order exists.
INSTANTIATE_TEST_SUITE_P(
    Kulfi, PermissionsTest,
    ::testing::Values(
        // The owner does everything the business shares, but starting it over.
        PermissionCase{"owner", R"({"type":"CREATE_ORDER","clientName":"A","title":"T","valuePaise":5,"due":1})", kAllowed},
        PermissionCase{"owner", R"({"type":"MOVE_STAGE","orderId":"o4","toStageId":"new","reason":"r","paymentsChoice":"keep"})", kAllowed},
        PermissionCase{"owner", R"({"type":"RECORD_PAYMENT","orderId":"o4","amountPaise":100,"method":"UPI"})", kAllowed},
        PermissionCase{"owner", R"({"type":"RESOLVE_REQUEST","id":"r1","approve":true})", kAllowed},
        PermissionCase{"owner", R"({"type":"STAGE_DELETE","id":"ready"})", kAllowed},
        PermissionCase{"owner", R"({"type":"SEND_CHANNEL","teamId":"delivery","text":"hi"})", kAllowed},
        PermissionCase{"owner", R"({"type":"MEMBER_DELETE","id":"m-ravi"})", kAllowed},
        PermissionCase{"owner", R"({"type":"RESET","json":{}})", kNoReset},
        // Kitchen moves its own orders one stage on, and nothing else.
        PermissionCase{"m-suresh", R"({"type":"MOVE_STAGE","orderId":"o1","toStageId":"ready"})", kAllowed},
        PermissionCase{"m-suresh", R"({"type":"MOVE_STAGE","orderId":"o2","toStageId":"making"})", kAllowed},
        PermissionCase{"m-suresh", R"({"type":"MOVE_STAGE","orderId":"o3","toStageId":"delivered"})", kAllowed},
        PermissionCase{"m-suresh", R"({"type":"MOVE_STAGE","orderId":"o1","toStageId":"delivered"})", kOwnerMoves},
        PermissionCase{"m-suresh", R"({"type":"MOVE_STAGE","orderId":"o1","toStageId":"confirmed","reason":"oops"})", kOwnerMoves},
        PermissionCase{"m-suresh", R"({"type":"MOVE_STAGE","orderId":"o6","toStageId":"confirmed"})", kOwnerMoves},
        PermissionCase{"m-suresh", R"({"type":"MOVE_STAGE","orderId":"o8","toStageId":"billed"})", kOwnerMoves},
        PermissionCase{"m-suresh", R"({"type":"MOVE_STAGE","orderId":"o7","toStageId":"making"})", kOwnerMoves},
        PermissionCase{"m-suresh", R"({"type":"MOVE_STAGE","orderId":"gone","toStageId":"making"})", kAllowed},
        PermissionCase{"m-suresh", R"({"type":"MARK_BILLED","orderId":"o1"})", kOwnerMoves},
        PermissionCase{"m-suresh", R"({"type":"CANCEL_ORDER","orderId":"o1","reason":"r"})", "Only the owner can cancel an order."},
        PermissionCase{"m-suresh", R"({"type":"CREATE_ORDER","clientName":"A","title":"T","valuePaise":5,"due":1})",
                       "Only the owner can take new orders."},
        // Threads of the queue, the team's own channel, and requests.
        PermissionCase{"m-suresh", R"({"type":"SEND_MESSAGE","orderId":"o6","kind":"text","text":"hi"})", kAllowed},
        PermissionCase{"m-suresh", R"({"type":"SEND_MESSAGE","orderId":"o8","kind":"text","text":"hi"})",
                       "You can write only on the orders in your queue."},
        PermissionCase{"m-suresh", R"({"type":"SEND_MESSAGE","orderId":"o7","kind":"text","text":"hi"})",
                       "You can write only on the orders in your queue."},
        PermissionCase{"m-ravi", R"({"type":"SEND_MESSAGE","orderId":"o8","kind":"text","text":"hi"})", kAllowed},
        PermissionCase{"m-ravi", R"({"type":"SEND_MESSAGE","orderId":"o4","kind":"text","text":"hi"})",
                       "You can write only on the orders in your queue."},
        PermissionCase{"m-suresh", R"({"type":"SEND_CHANNEL","teamId":"kitchen","text":"hi"})", kAllowed},
        PermissionCase{"m-suresh", R"({"type":"SEND_CHANNEL","teamId":"delivery","text":"hi"})",
                       "You can write only in your team's channel."},
        PermissionCase{"m-suresh", R"({"type":"ADD_REQUEST","text":"Dry ice","amountPaise":500,"orderId":"o1"})", kAllowed},
        PermissionCase{"m-suresh", R"({"type":"ADD_REQUEST","text":"Dry ice"})", kAllowed},
        PermissionCase{"m-suresh", R"({"type":"ADD_REQUEST","text":"Dry ice","orderId":"o8"})",
                       "A request can name only an order in your queue."},
        PermissionCase{"m-suresh", R"({"type":"RESOLVE_REQUEST","id":"r1","approve":true})",
                       "Only the owner can approve or decline requests."},
        PermissionCase{"m-suresh", R"({"type":"RECORD_REQUEST_EXPENSE","id":"r3"})", "Only the owner can record expenses."},
        PermissionCase{"m-suresh", R"({"type":"ADD_EXPENSE","label":"Ice","amountPaise":5})", "Only the owner can record expenses."},
        PermissionCase{"m-suresh", R"({"type":"BROADCAST","text":"hi","teamIds":["kitchen"]})",
                       "Only the owner can broadcast to the teams."},
        // Delivery bills what it delivered; Accounts settles; nobody but the owner records money.
        PermissionCase{"m-ravi", R"({"type":"MARK_BILLED","orderId":"o8","billRef":"B-1"})", kAllowed},
        PermissionCase{"m-ravi", R"({"type":"MOVE_STAGE","orderId":"o8","toStageId":"billed"})", kAllowed},
        PermissionCase{"m-ravi", R"({"type":"SETTLE","orderId":"o8"})", kOwnerMoves},
        PermissionCase{"m-anjali", R"({"type":"SETTLE","orderId":"o4"})", kAllowed},
        PermissionCase{"m-anjali", R"({"type":"MARK_BILLED","orderId":"o4"})", kOwnerMoves},
        PermissionCase{"m-anjali", R"({"type":"RECORD_PAYMENT","orderId":"o4","amountPaise":100,"method":"UPI"})",
                       "Only the owner can record payments."},
        // Setting up the business and the workflow is the owner's, whatever a member's device sends.
        PermissionCase{"m-suresh", R"({"type":"STAGE_ADD","name":"Packing","afterId":"ready"})", kWorkflow},
        PermissionCase{"m-suresh", R"({"type":"STAGE_RENAME","id":"ready","name":"Done"})", kWorkflow},
        PermissionCase{"m-suresh", R"({"type":"STAGE_MOVE","id":"ready","dir":-1})", kWorkflow},
        PermissionCase{"m-suresh", R"({"type":"STAGE_DELETE","id":"ready"})", kWorkflow},
        PermissionCase{"m-suresh", R"({"type":"STAGE_TEAM","id":"new","teamId":"kitchen"})", kWorkflow},
        PermissionCase{"m-suresh", R"({"type":"BUSINESS_RENAME","name":"Mine"})", kOwnerSetsUp},
        PermissionCase{"m-suresh", R"({"type":"BUSINESS_CITY","city":"Goa"})", kOwnerSetsUp},
        PermissionCase{"m-suresh", R"({"type":"OWNER_RENAME","name":"Suresh"})", kOwnerSetsUp},
        PermissionCase{"m-suresh", R"({"type":"TEAM_ADD","name":"Packing"})", kOwnerSetsUp},
        PermissionCase{"m-suresh", R"({"type":"TEAM_RENAME","id":"kitchen","name":"Cooks"})", kOwnerSetsUp},
        PermissionCase{"m-suresh", R"({"type":"TEAM_DELETE","id":"delivery"})", kOwnerSetsUp},
        PermissionCase{"m-suresh", R"({"type":"MEMBER_ADD","name":"Asha","teamId":"kitchen"})", kOwnerSetsUp},
        PermissionCase{"m-suresh", R"({"type":"MEMBER_JOIN","id":"m-imran"})", kOwnerSetsUp},
        PermissionCase{"m-suresh", R"({"type":"MEMBER_TEAM","id":"m-suresh","teamId":"accounts"})", kOwnerSetsUp},
        PermissionCase{"m-suresh", R"({"type":"MEMBER_RENAME","id":"m-lata","name":"L"})", kOwnerSetsUp},
        PermissionCase{"m-suresh", R"({"type":"MEMBER_DELETE","id":"m-lata"})", kOwnerSetsUp},
        PermissionCase{"m-suresh", R"({"type":"RESET","json":{}})", kNoReset},
        // What changes only a device's own parts harms no one.
        PermissionCase{"m-suresh", R"({"type":"SET_SEEN","key":"o:o1"})", kAllowed},
        PermissionCase{"m-suresh", R"({"type":"DISMISS_TOAST"})", kAllowed},
        // Someone who is not one of the business's people does nothing.
        PermissionCase{"m-gone", R"({"type":"SEND_CHANNEL","teamId":"kitchen","text":"hi"})", kNotAPerson},
        PermissionCase{"m-imran", R"({"type":"SEND_CHANNEL","teamId":"delivery","text":"hi"})",
                       "You can work on this business once you have joined it."},
        PermissionCase{"", R"({"type":"SEND_MESSAGE","orderId":"o1","kind":"text","text":"hi"})", kNotAPerson}));

}  // namespace
}  // namespace ondaro::sync
