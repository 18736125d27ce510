/*
 * Runs order actions (creating, moving, billing, paying, settling, cancelling, messaging) through
 * a Session and checks the order, its thread, the log and the toasts. Every test starts its own
 * Session on the "kulfi" sample, so ids, titles and amounts expected here rest on that sample's
 * content. The first action is stamped kLoadedAt plus one minute and each later one a minute
 * after. Amounts are in paise while texts show rupees, so 400000 reads ₹4,000. Tests that expect
 * something to stay untouched hold the earlier StatePtr and compare against it with sameAs or
 * item.
 */
#include <gtest/gtest.h>

#include "reduce_fixture.h"
#include "select/money.h"

namespace ondaro::reducing {
namespace {

// These are the sample's titles of o4 and o8. Log lines begin with the order's title, so the texts
// here must match the sample exactly.
const std::string kRose = "Rose kulfi — 240 pcs for the anniversary dinner";
const std::string kSitaphal = "Sitaphal kulfi — 500 pcs for the food festival";

// One counter, starting at 100, serves clients and orders alike. The client is made first and
// takes c100, which leaves o101 for the order; the other way round they would be c101 and o100.
TEST(CreateOrderTest, NewClientTakesTheCounterBeforeTheOrder) {
  Session run("kulfi");
  const std::size_t clientsBefore = run.state().clients.size();
  run.apply(CreateOrder{std::nullopt, "  Sharma Sweets ", "Badam kulfi — 80 pcs", 320000, Timestamp(kLoadedAt + kMsPerDay)});
  const AppState& s = run.state();

  // The test stops here if no client was added, since back() would then be a client of the sample
  // and the checks below would mislead.
  ASSERT_EQ(s.clients.size(), clientsBefore + 1);
  const Client& client = s.clients.back();
  EXPECT_EQ(client.id, "c100");
  EXPECT_EQ(client.name, "Sharma Sweets");
  EXPECT_EQ(client.phone, "");
  EXPECT_EQ(client.terms, "—");

  // New orders go to the front of the list, while new clients are added at the back.
  const Order& order = s.orders.front();
  EXPECT_EQ(order.id, "o101");
  EXPECT_EQ(order.clientId, "c100");
  EXPECT_EQ(order.title, "Badam kulfi — 80 pcs");
  EXPECT_EQ(order.valuePaise, 320000);
  EXPECT_EQ(order.stageId, "new");
  EXPECT_EQ(order.due, Timestamp(kLoadedAt + kMsPerDay));
  EXPECT_EQ(order.createdAt, Timestamp(kLoadedAt + kMsPerMinute));
  EXPECT_FALSE(order.billing || order.cancelled || order.track);
  EXPECT_TRUE(order.payments.empty());
  ASSERT_EQ(order.messages.size(), 1u);
  EXPECT_EQ(order.messages[0].kind, MessageKind::Stage);
  EXPECT_EQ(order.messages[0].text, "Order created");
  EXPECT_EQ(order.messages[0].author, "Meera");
  EXPECT_EQ(order.messages[0].at, Timestamp(kLoadedAt + kMsPerMinute));

  EXPECT_EQ(s.log.back().text, "Badam kulfi — 80 pcs — created for Sharma Sweets");
  EXPECT_EQ(s.log.back().kind, LogKind::Stage);
  EXPECT_EQ(s.log.back().orderId, "o101");
  EXPECT_EQ(s.log.back().actor, "Meera");
  // Asking for up to five texts and getting one shows that this is the only toast. Its number is
  // the order's id without the letter, so o101 reads MKH·101.
  EXPECT_EQ(lastTexts(s.toasts, 5), Texts{"Order MKH·101 created"});
}

// The typed name differs from the stored one in case and has a leading space, yet it finds
// c-caterer. The log line uses the name as stored, not as typed.
TEST(CreateOrderTest, ClientNamedInOtherLetterCaseIsReusedAndTheGivenIdKept) {
  Session run("kulfi");
  const std::size_t clientsBefore = run.state().clients.size();
  run.apply(R"({"type": "CREATE_ORDER", "id": "o1765000123456", "clientName": " joshi CATERERS",
                "title": "Kesar sticks", "valuePaise": 0, "due": 1765100000000})");
  const AppState& s = run.state();
  EXPECT_EQ(s.clients.size(), clientsBefore);
  EXPECT_EQ(s.orders.front().id, "o1765000123456");
  EXPECT_EQ(s.orders.front().clientId, "c-caterer");
  EXPECT_EQ(s.log.back().text, "Kesar sticks — created for Joshi Caterers");
  EXPECT_EQ(s.toasts.back().text, "Order MKH·1765000123456 created");
  // peek still shows 100, so no number was drawn and thrown away; one wasted number would make it
  // 101.
  EXPECT_EQ(run.ids.peek(), 100) << "no counter value is used when client and id are given";
}

// A name typed with a no-break space after it, or with accented letters in another case,
// is the client already on the books, not a new one.
TEST(CreateOrderTest, ClientNamedWithUnicodeSpacesOrAccentsInOtherCaseIsReused) {
  Session run("kulfi");
  run.apply(CreateOrder{std::nullopt, "Élodie Crêperie", "Kulfi cones", 0, Timestamp(kLoadedAt + kMsPerDay)});
  // The count is taken after Élodie has been added, so an unchanged count at the end means that
  // neither of the next two orders made a client.
  const std::size_t clients = run.state().clients.size();
  const Id elodie = run.state().clients.back().id;
  run.apply(CreateOrder{std::nullopt, "\u3000élodie CRÊPERIE\u00a0", "More cones", 0, Timestamp(kLoadedAt + kMsPerDay)});
  run.apply(CreateOrder{std::nullopt, "Hotel Sahyadri Grand\u00a0", "Matka kulfi", 0, Timestamp(kLoadedAt + kMsPerDay)});
  const AppState& s = run.state();
  EXPECT_EQ(s.clients.size(), clients);
  // Orders are added at the front, so after three of them the second one made, "More cones", is at
  // index 1.
  EXPECT_EQ(s.orders[1].clientId, elodie);
  EXPECT_EQ(s.log.back().text, "Matka kulfi — created for Hotel Sahyadri Grand");
}

// The order is neither refused nor put in the place of the sample's o3. Its client is already on
// the books and draws no number, so the order gets 100. Looking up o3 afterwards shows that the
// older order is still reachable.
TEST(CreateOrderTest, AnIdAlreadyTakenGivesTheNextCounterValueInstead) {
  Session run("kulfi");
  run.apply(CreateOrder{"o3", "Joshi Caterers", "Second o3", 100, Timestamp(kLoadedAt)});
  EXPECT_EQ(run.state().orders.front().id, "o100");
  EXPECT_EQ(run.order("o3").title, "Mango kulfi cups — 600 for Foundation Day lunch");
}

TEST(CreateOrderTest, NewOrdersStartInWhateverStageIsFirst) {
  Session run("kulfi");
  // Moving "confirmed" one place towards the front makes it the first stage. The new order follows
  // that position rather than the stage whose id is "new".
  run.apply(StageMove{"confirmed", -1});
  run.apply(CreateOrder{std::nullopt, "Joshi Caterers", "Kesar sticks", 100, Timestamp(kLoadedAt)});
  EXPECT_EQ(run.state().orders.front().stageId, "confirmed");
}

// The two refusals of a move, and the moves that pass next to them.
struct GuardCase {
  // The name becomes part of the test's name, so it must be unique in the list and made of letters
  // and digits.
  const char* name;
  const char* order;
  const char* toStage;
  std::optional<PaymentsChoice> choice;
  const char* toast;  // the refusal, or nullptr when the move goes through
};

class MoveStageGuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(MoveStageGuardTest, RefusesWithOneToastAndNothingElse) {
  const GuardCase& c = GetParam();
  Session run("kulfi");
  const StatePtr before = run.ptr();
  run.apply(MoveStage{c.order, c.toStage, "client asked", c.choice, std::nullopt});
  const AppState& s = run.state();
  // A case without a toast is a move that goes through, and only its resulting stage is checked.
  if (!c.toast) {
    EXPECT_EQ(run.order(c.order).stageId, c.toStage);
    return;
  }
  ASSERT_EQ(s.toasts.size(), 1u);
  EXPECT_EQ(s.toasts.front().text, c.toast);
  EXPECT_FALSE(s.toasts.front().teamId);
  EXPECT_TRUE(s.orders.sameAs(before->orders)) << "a refused move leaves every order as it was";
  EXPECT_TRUE(s.log.sameAs(before->log)) << "a refused move writes no log entry";
}

// The amounts follow from the sample: o4 is worth ₹7,200 with ₹4,000 received, so ₹3,200 is due,
// and o2 has ₹22,500 received and as much still due. Billed orders with money need a choice when
// they drop to a stage before billing, including "delivered". The unbilled o2 may go back freely,
// as its advance simply stays an advance. A move to "paid" is held up by the money due, not by the
// choice.
INSTANTIATE_TEST_SUITE_P(
    Kulfi, MoveStageGuardTest,
    ::testing::Values(
        GuardCase{"BilledWithMoneyBelowBillingWithoutChoice", "o4", "ready", std::nullopt,
                  "Confirm what happens to ₹4,000 received first"},
        GuardCase{"BilledWithMoneyBelowBillingWithKeep", "o4", "ready", PaymentsChoice::Keep, nullptr},
        GuardCase{"BilledWithMoneyToDeliveredStillBelowBilling", "o4", "delivered", std::nullopt,
                  "Confirm what happens to ₹4,000 received first"},
        GuardCase{"BilledWithMoneyToPaidWithMoneyDue", "o4", "paid", std::nullopt,
                  "Can't mark paid — ₹3,200 still due. Record the payment first."},
        GuardCase{"UnbilledWithAdvanceBackNeedsNoChoice", "o2", "new", std::nullopt, nullptr},
        GuardCase{"UnbilledWithAdvanceToPaidOwesTheRest", "o2", "paid", std::nullopt,
                  "Can't mark paid — ₹22,500 still due. Record the payment first."},
        GuardCase{"PaidUpOrderBackToBilledStaysAtBilling", "o5", "billed", std::nullopt, nullptr},
        GuardCase{"PaidUpOrderBelowBillingWithoutChoice", "o5", "new", std::nullopt,
                  "Confirm what happens to ₹95,000 received first"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reason also decides the wording. The third move goes back from Making to Confirmed, but with
// an empty reason it reads "Moved to Confirmed", without "back".
TEST(MoveStageTest, AReasonIsWrittenOnlyOnABackwardMove) {
  Session run("kulfi");
  run.apply(MoveStage{"o2", "new", "client changed the date", std::nullopt, std::nullopt});
  run.apply(MoveStage{"o2", "making", "ignored on the way forward", std::nullopt, std::nullopt});
  run.apply(MoveStage{"o2", "confirmed", "", std::nullopt, std::nullopt});
  EXPECT_EQ(lastTexts(run.order("o2").messages, 3),
            (Texts{"Moved back to New — client changed the date", "Moved to Making", "Moved to Confirmed"}));
  EXPECT_EQ(lastTexts(run.state().log, 3),
            (Texts{"Kesar kulfi sticks — 1,000 pcs for a sangeet — Moved back to New — client changed the date",
                   "Kesar kulfi sticks — 1,000 pcs for a sangeet — Moved to Making",
                   "Kesar kulfi sticks — 1,000 pcs for a sangeet — Moved to Confirmed"}));
  EXPECT_EQ(paidPaise(run.order("o2")), 2250000) << "the advance stays";
}

// Keep drops the billing but leaves the single payment in place, so the status becomes Unbilled
// even though money has been received.
TEST(MoveStageTest, PullingBelowBillingWithKeepTurnsPaymentsIntoAdvance) {
  Session run("kulfi");
  run.apply(MoveStage{"o4", "making", "wrong flavour", PaymentsChoice::Keep, std::nullopt});
  const Order& order = run.order("o4");
  EXPECT_FALSE(order.billing);
  EXPECT_EQ(order.payments.size(), 1u);
  EXPECT_EQ(paymentStatus(order), PaymentStatus::Unbilled);
  EXPECT_EQ(lastTexts(order.messages, 1), Texts{"Moved back to Making — wrong flavour"});
  EXPECT_EQ(lastTexts(run.state().log, 1), Texts{kRose + " — Moved back to Making — wrong flavour"});
}

// The original payment stays in the list and a second one of -400000 cancels it out, by the same
// method as the money came in. The thread shows the move first and the returned money second.
TEST(MoveStageTest, PullingBelowBillingWithReverseReturnsTheMoneyAfterTheStageLine) {
  Session run("kulfi");
  run.apply(MoveStage{"o4", "making", "wrong flavour", PaymentsChoice::Reverse, std::nullopt});
  const Order& order = run.order("o4");
  EXPECT_FALSE(order.billing);
  ASSERT_EQ(order.payments.size(), 2u);
  const Payment& reversal = order.payments[1];
  EXPECT_EQ(reversal.amountPaise, -400000);
  EXPECT_EQ(reversal.method, PaymentMethod::Bank);
  EXPECT_EQ(reversal.by, "Meera");
  EXPECT_EQ(reversal.note, "Reversed");
  EXPECT_EQ(reversal.at, Timestamp(kLoadedAt + kMsPerMinute));
  EXPECT_EQ(paidPaise(order), 0);
  EXPECT_EQ(lastTexts(order.messages, 2),
            (Texts{"Moved back to Making — wrong flavour", "Payments reversed — ₹4,000 returned"}));
  EXPECT_EQ(order.messages.back().kind, MessageKind::Money);
}

// The first reversal brings the order to 0. Then 100000 in cash and 50000 by UPI come in, and the
// second reversal returns just those two, each by its own method, ₹1,500 in all. Returning every
// earlier receipt would give back the 400000 twice and leave the order at -400000.
TEST(MoveStageTest, ReversingAgainReturnsOnlyTheMoneyAfterTheLastReversal) {
  Session run("kulfi");
  run.apply(MoveStage{"o4", "making", "wrong flavour", PaymentsChoice::Reverse, std::nullopt});
  run.apply(RecordPayment{"o4", 100000, PaymentMethod::Cash, std::nullopt});
  // The first pull-back removed the billing, so the order is billed again to make the later move
  // to "ready" one that crosses billing.
  run.apply(MarkBilled{"o4", std::nullopt});
  run.apply(RecordPayment{"o4", 50000, PaymentMethod::UPI, std::nullopt});
  run.apply(MoveStage{"o4", "ready", "recount", PaymentsChoice::Reverse, std::nullopt});
  const Order& order = run.order("o4");

  std::vector<std::pair<Paise, PaymentMethod>> payments;
  for (const Payment& p : order.payments) payments.emplace_back(p.amountPaise, p.method);
  EXPECT_EQ(payments, (std::vector<std::pair<Paise, PaymentMethod>>{{400000, PaymentMethod::Bank},
                                                                     {-400000, PaymentMethod::Bank},
                                                                     {100000, PaymentMethod::Cash},
                                                                     {50000, PaymentMethod::UPI},
                                                                     {-100000, PaymentMethod::Cash},
                                                                     {-50000, PaymentMethod::UPI}}));
  EXPECT_EQ(paidPaise(order), 0);
  EXPECT_EQ(order.messages.back().text, "Payments reversed — ₹1,500 returned");
}

TEST(MoveStageTest, ReturningToBilledKeepsTheSnapshotAndWritesNoBillingTrace) {
  Session run("kulfi");
  // The billing is copied because order() refers into the current state, and apply replaces that
  // state and may free it.
  const Billing billing = *run.order("o5").billing;
  const std::size_t logBefore = run.state().log.size();
  run.apply(MoveStage{"o5", "billed", std::nullopt, std::nullopt, "NEW-REF"});
  const Order& order = run.order("o5");
  EXPECT_EQ(order.billing->billedAt, billing.billedAt);
  EXPECT_EQ(order.billing->billRef, billing.billRef);
  EXPECT_EQ(lastTexts(order.messages, 1), Texts{"Moved to Billed"});
  // Exactly one new log entry is expected. An order that is still billed is not billed again, so
  // the given "NEW-REF" is ignored and no money line follows.
  EXPECT_EQ(textsFrom(run.state().log, logBefore),
            Texts{"Kulfi counter — 1,200 matka kulfis for the reception — Moved to Billed"});
}

TEST(MoveStageTest, BillingAgainAfterAPullBackTakesANewSnapshot) {
  Session run("kulfi");
  run.apply(MoveStage{"o4", "delivered", "recount", PaymentsChoice::Keep, std::nullopt});
  // The clock has to be read before apply, which stamps the action with this time and then moves
  // the clock on by a minute.
  const Timestamp billedAgainAt = run.clock;
  run.apply(MarkBilled{"o4", "R-2"});
  const Order& order = run.order("o4");
  ASSERT_TRUE(order.billing);
  EXPECT_EQ(order.billing->billedAt, billedAgainAt);
  EXPECT_EQ(order.billing->billedValuePaise, 720000);
  EXPECT_EQ(order.billing->billRef, "R-2");
  EXPECT_EQ(lastTexts(order.messages, 2), (Texts{"Moved to Billed", "Marked billed — ₹7,200 · ref R-2"}));
}

struct BillRefCase {
  std::optional<std::string> billRef;
  const char* line;
};

class MarkBilledTest : public ::testing::TestWithParam<BillRefCase> {};

// Billing leaves two lines in the thread and two in the log, the move first and the money second.
// The bill reference appears in the thread line only, and a missing reference is stored as empty
// text.
TEST_P(MarkBilledTest, SnapshotsTheValueAndTracesIt) {
  Session run("kulfi");
  const std::size_t logBefore = run.state().log.size();
  run.apply(MarkBilled{"o8", GetParam().billRef});
  const Order& order = run.order("o8");
  EXPECT_EQ(order.stageId, "billed");
  ASSERT_TRUE(order.billing);
  EXPECT_EQ(order.billing->billedValuePaise, 2400000);
  EXPECT_EQ(order.billing->billRef, GetParam().billRef.value_or(""));
  EXPECT_EQ(lastTexts(order.messages, 2), (Texts{"Moved to Billed", GetParam().line}));
  EXPECT_EQ(order.messages.back().kind, MessageKind::Money);
  EXPECT_EQ(textsFrom(run.state().log, logBefore),
            (Texts{kSitaphal + " — Moved to Billed", kSitaphal + " — marked billed ₹24,000"}));
  EXPECT_EQ(run.state().log.back().kind, LogKind::Money);
  EXPECT_EQ(run.state().log.back().orderId, "o8");
}

// An empty reference reads the same as none: the " · ref" part is left out.
INSTANTIATE_TEST_SUITE_P(Refs, MarkBilledTest,
                         ::testing::Values(BillRefCase{std::nullopt, "Marked billed — ₹24,000"},
                                           BillRefCase{"", "Marked billed — ₹24,000"},
                                           BillRefCase{"MKH/2026-27/044", "Marked billed — ₹24,000 · ref MKH/2026-27/044"}));

// Who hears of a move: the team that does the target stage, unless the mover is in it.
struct PingCase {
  const char* viewer;
  const char* order;
  const char* toStage;
  const char* ping;  // nullptr: no toast
  const char* teamId;
};

class PingTest : public ::testing::TestWithParam<PingCase> {};

TEST_P(PingTest, PingsTheOwningTeamOfTheTarget) {
  const PingCase& c = GetParam();
  Session run("kulfi");
  run.apply(SetViewer{c.viewer});
  run.apply(MoveStage{c.order, c.toStage, std::nullopt, PaymentsChoice::Keep, std::nullopt});
  // The stage is checked first, since without it a case that expects no toast would also pass if
  // the move had not happened.
  ASSERT_EQ(run.order(c.order).stageId, c.toStage);
  if (!c.ping) {
    EXPECT_TRUE(run.state().toasts.empty());
    return;
  }
  ASSERT_EQ(run.state().toasts.size(), 1u);
  EXPECT_EQ(run.state().toasts.front().text, c.ping);
  EXPECT_EQ(run.state().toasts.front().teamId, c.teamId);
}

// The same move of o1 to "ready" is silent for m-suresh but pings Kitchen for m-ravi, so it is the
// mover's team that decides, not the stage alone. A move to "new" pings nobody, even when the
// owner makes it.
INSTANTIATE_TEST_SUITE_P(
    Kulfi, PingTest,
    ::testing::Values(
        PingCase{"owner", "o3", "delivered", "Delivery pinged — Mango kulfi cups — 600 for Foundation Day lunch is ready for them",
                 "delivery"},
        PingCase{"m-suresh", "o1", "ready", nullptr, nullptr},
        PingCase{"m-ravi", "o1", "ready", "Kitchen pinged — Malai and kesar pista matka kulfi — 320 pcs for Sunday brunch is ready for them",
                 "kitchen"},
        PingCase{"owner", "o2", "new", nullptr, nullptr},
        PingCase{"owner", "o1", "confirmed", "Kitchen pinged — Malai and kesar pista matka kulfi — 320 pcs for Sunday brunch is ready for them",
                 "kitchen"},
        PingCase{"m-anjali", "o5", "billed", nullptr, nullptr},
        PingCase{"owner", "o5", "paid", "Accounts pinged — Kulfi counter — 1,200 matka kulfis for the reception is ready for them",
                 "accounts"}));

// With ₹4,000 more, o4 has ₹8,000 received against ₹7,200, so the due is -80000 paise. Only money
// still owed blocks settling, so a negative due passes.
TEST(SettleTest, OverpaidOrderMaySettleAndTheOwnerPingsAccounts) {
  Session run("kulfi");
  run.apply(RecordPayment{"o4", 400000, PaymentMethod::UPI, std::nullopt});
  run.apply(Settle{"o4"});
  EXPECT_EQ(run.order("o4").stageId, "paid");
  EXPECT_EQ(duePaise(run.order("o4")), -80000);
  EXPECT_EQ(run.state().toasts.back().text, "Accounts pinged — " + kRose + " is ready for them");
}

// Whether the order is billed chooses the word: o8 is not, so its money is an advance, while o4
// is, so its money is a payment. SetViewer uses up the first minute, which puts the advance at two
// minutes after loading.
TEST(RecordPaymentTest, AdvanceBeforeBillingPaymentAfter) {
  Session run("kulfi");
  run.apply(SetViewer{"m-anjali"});
  run.apply(RecordPayment{"o8", 500000, PaymentMethod::Cash, "at the gate"});
  run.apply(RecordPayment{"o4", 320000, PaymentMethod::Other, std::nullopt});
  const Payment& advance = run.order("o8").payments.back();
  EXPECT_EQ(advance.amountPaise, 500000);
  EXPECT_EQ(advance.by, "Anjali");
  EXPECT_EQ(advance.note, "at the gate");
  EXPECT_EQ(advance.at, Timestamp(kLoadedAt + 2 * kMsPerMinute));
  EXPECT_EQ(lastTexts(run.order("o8").messages, 1), Texts{"Advance recorded — ₹5,000 Cash"});
  EXPECT_EQ(lastTexts(run.order("o4").messages, 1), Texts{"Payment recorded — ₹3,200 Other"});
  EXPECT_EQ(lastTexts(run.state().log, 2),
            (Texts{kSitaphal + " — Advance recorded — ₹5,000 Cash", kRose + " — Payment recorded — ₹3,200 Other"}));
  EXPECT_EQ(run.state().log.back().actor, "Anjali");
  // 400000 and 320000 make up the full 720000, yet the order stays in "billed" until a separate
  // action moves it.
  EXPECT_EQ(run.order("o4").stageId, "billed") << "a full payment never settles by itself";
  EXPECT_TRUE(run.state().toasts.empty());
}

// The rule is stricter than for a move. The unbilled o2 may go back to "new" with its advance and
// no question, but cancelling it asks what happens to the ₹22,500.
TEST(CancelOrderTest, MoneyOnTheOrderNeedsAChoice) {
  Session run("kulfi");
  const StatePtr before = run.ptr();
  run.apply(CancelOrder{"o2", "wedding postponed", std::nullopt});
  EXPECT_EQ(lastTexts(run.state().toasts, 1), Texts{"Confirm what happens to ₹22,500 received first"});
  EXPECT_TRUE(run.state().orders.sameAs(before->orders));
  EXPECT_TRUE(run.state().log.sameAs(before->log));
}

// Cancelling leaves the order in its stage with its billing, and only the money goes back. The
// reversal has its line in the thread, but the last log entry is still the cancellation.
TEST(CancelOrderTest, ReverseWritesTheCancellationThenTheReversal) {
  Session run("kulfi");
  run.apply(CancelOrder{"o4", "hotel closed", PaymentsChoice::Reverse});
  const Order& order = run.order("o4");
  EXPECT_TRUE(order.cancelled);
  EXPECT_EQ(order.cancelReason, "hotel closed");
  EXPECT_EQ(order.stageId, "billed");
  EXPECT_TRUE(order.billing) << "cancelling keeps the billing";
  EXPECT_EQ(paidPaise(order), 0);
  EXPECT_EQ(lastTexts(order.messages, 2), (Texts{"Order cancelled — hotel closed", "Payments reversed — ₹4,000 returned"}));
  EXPECT_EQ(lastTexts(run.state().log, 1), Texts{kRose + " — cancelled · hotel closed"});
  EXPECT_TRUE(run.state().toasts.empty());
}

TEST(CancelOrderTest, AnOrderWithoutMoneyNeedsNoChoiceAndKeepKeepsTheMoney) {
  Session run("kulfi");
  run.apply(CancelOrder{"o6", "no reply", std::nullopt});
  run.apply(CancelOrder{"o2", "postponed", PaymentsChoice::Keep});
  EXPECT_TRUE(run.order("o6").cancelled);
  EXPECT_EQ(lastTexts(run.order("o6").messages, 1), Texts{"Order cancelled — no reply"});
  EXPECT_EQ(paidPaise(run.order("o2")), 2250000);
  EXPECT_EQ(lastTexts(run.order("o2").messages, 1), Texts{"Order cancelled — postponed"});
}

// The text is kept exactly as sent, with its outer spaces, unlike a client's name, which is
// trimmed. The earlier state was taken before SetViewer, so the log check covers both actions.
TEST(SendMessageTest, AppendsToTheThreadOnly) {
  Session run("kulfi");
  const StatePtr before = run.ptr();
  run.apply(SetViewer{"m-lata"});
  run.apply(SendMessage{"o1", MessageKind::Photo, "  slabs here  "});
  const ThreadMessage& message = run.order("o1").messages.back();
  EXPECT_EQ(message.kind, MessageKind::Photo);
  EXPECT_EQ(message.text, "  slabs here  ");
  EXPECT_EQ(message.author, "Lata");
  EXPECT_TRUE(run.state().log.sameAs(before->log));
  EXPECT_TRUE(run.state().toasts.empty());
}

TEST(UpdateOrderTest, ShareEveryOtherOrderAndKeepThePosition) {
  Session run("kulfi");
  const StatePtr before = run.ptr();
  run.apply(SendMessage{"o3", MessageKind::Text, "hello"});
  const AppState& s = run.state();
  ASSERT_EQ(s.orders.size(), before->orders.size());
  for (std::size_t i = 0; i < s.orders.size(); ++i) {
    if (s.orders[i].id == "o3") {
      // The changed order is a new element, while the earlier state still holds the old one at the
      // same index, so the position has not moved.
      EXPECT_NE(s.orders.item(i), before->orders.item(i));
      EXPECT_EQ(before->orders[i].id, "o3");
    } else {
      EXPECT_EQ(s.orders.item(i), before->orders.item(i)) << s.orders[i].id << " was copied";
    }
  }
  EXPECT_TRUE(s.clients.sameAs(before->clients));
  EXPECT_TRUE(s.stages.sameAs(before->stages));
  // The old state's thread must be one line shorter; if the message had been added in place, both
  // threads would have the same length.
  EXPECT_EQ(before->orders[*indexById(before->orders, "o3")].messages.size() + 1, run.order("o3").messages.size());
}

}  // namespace
}  // namespace ondaro::reducing
