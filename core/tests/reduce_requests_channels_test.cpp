/*
 * Checks how the reducer handles requests, expenses, team channels and broadcasts. Each test opens
 * a Session on the kulfi sample, or on a copy of it with one channel removed, applies actions in
 * order and reads the resulting state. The Session supplies time and ids: the nth action is
 * stamped n minutes after kLoadedAt, and new records take the next number from one counter that
 * starts at 100. Expected ids and times therefore depend on which actions ran before, so inserting
 * an action into a test can shift both.
 */
#include <gtest/gtest.h>

#include "reduce_fixture.h"
#include "select/money.h"

namespace ondaro::reducing {
namespace {

// What the request sheet sends, and the request it files.
struct FilingCase {
  // Becomes part of the generated test name, so it must be unique in the suite and hold nothing
  // but letters, digits and underscores.
  const char* name;
  // Kept as JSON text so that decoding is exercised together with the reducer.
  const char* action;
  RequestKind kind;
  std::optional<Paise> amountPaise;
  bool urgent;
  std::optional<Id> orderId;
  // An empty string and an absent detail are different results: "" stays present, while a missing
  // or null field gives nullopt.
  std::optional<std::string> detail;
};

class AddRequestTest : public ::testing::TestWithParam<FilingCase> {};

TEST_P(AddRequestTest, FilesThePendingRequestFirst) {
  const FilingCase& c = GetParam();
  Session run("kulfi");
  run.apply(SetViewer{"m-lata"});
  run.apply(c.action);
  const AppState& s = run.state();
  // New requests go to the front of their list, whereas the log grows at the back.
  const Request& request = s.requests.front();
  EXPECT_EQ(request.id, "r100");
  EXPECT_EQ(request.byMemberId, "m-lata");
  EXPECT_EQ(request.kind, c.kind);
  EXPECT_EQ(request.amountPaise, c.amountPaise);
  EXPECT_EQ(request.urgent, c.urgent);
  EXPECT_EQ(request.orderId, c.orderId);
  EXPECT_EQ(request.detail, c.detail);
  EXPECT_EQ(request.status, RequestStatus::Pending);
  // SetViewer was the first action, at one minute, so the filing is stamped at two.
  EXPECT_EQ(request.at, Timestamp(kLoadedAt + 2 * kMsPerMinute));
  EXPECT_FALSE(request.expenseId);
  EXPECT_EQ(s.log.back().text, "R100 filed: " + request.text);
  EXPECT_EQ(s.log.back().kind, LogKind::Request);
  EXPECT_EQ(s.log.back().actor, "Lata");
  // The log entry carries no order id even in the case whose request is linked to o1.
  EXPECT_FALSE(s.log.back().orderId);
  // Asking for the last two toasts and getting one shows that filing raised a single toast.
  EXPECT_EQ(lastTexts(s.toasts, 2), Texts{"Request R100 sent to owner"});
}

// The kind is derived from the amount: 64000 paise gives Expense, while 0, null or a missing
// amount gives Other with no amount stored. An empty orderId is likewise turned into an absent
// one, not looked up as an order.
INSTANTIATE_TEST_SUITE_P(
    Sheet, AddRequestTest,
    ::testing::Values(
        FilingCase{"EmptyCostIsOther",
                   R"({"type": "ADD_REQUEST", "text": "Gloves", "detail": "", "amountPaise": 0, "urgent": false, "orderId": ""})",
                   RequestKind::Other, std::nullopt, false, std::nullopt, ""},
        FilingCase{"CostMakesAnExpense",
                   R"({"type": "ADD_REQUEST", "text": "Dry ice", "detail": "4 slabs", "amountPaise": 64000, "urgent": true, "orderId": "o1"})",
                   RequestKind::Expense, 64000, true, "o1", "4 slabs"},
        FilingCase{"BareRequest", R"({"type": "ADD_REQUEST", "text": "Saturday off"})", RequestKind::Other,
                   std::nullopt, false, std::nullopt, std::nullopt},
        FilingCase{"NullFieldsAreAbsent",
                   R"({"type": "ADD_REQUEST", "text": "Saturday off", "detail": null, "amountPaise": null, "orderId": null})",
                   RequestKind::Other, std::nullopt, false, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Four creations draw on one counter whatever their prefix: the request takes 100, its expense
// 101, then the new client 102 and the order 103. Switching viewer and approving take no number.
TEST(RequestTest, TheCounterIsSharedAcrossKinds) {
  Session run("kulfi");
  run.apply(SetViewer{"m-lata"});
  run.apply(AddRequest{"Dry ice", std::nullopt, 64000, true, "o1"});
  run.apply(SetViewer{"owner"});
  run.apply(ResolveRequest{"r100", true});
  run.apply(RecordRequestExpense{"r100", false});
  // With no client id given, the client is created before the order, which is why it gets the
  // lower number.
  run.apply(CreateOrder{std::nullopt, "Nobody Yet", "Kulfi", 100, Timestamp(kLoadedAt)});
  EXPECT_EQ(run.request("r100").expenseId, "e101");
  EXPECT_EQ(run.state().expenses.back().id, "e101");
  EXPECT_EQ(run.state().clients.back().id, "c102");
  EXPECT_EQ(run.state().orders.front().id, "o103");
}

// The answer is written twice: as a Stage message in the thread of the linked order, and as a log
// entry that quotes the request text but has no order id.
TEST(ResolveRequestTest, ALinkedRequestIsAnsweredInTheOrderThread) {
  Session run("kulfi");
  const StatePtr before = run.ptr();
  run.apply(ResolveRequest{"r1", true});
  const AppState& s = run.state();
  EXPECT_EQ(run.request("r1").status, RequestStatus::Approved);
  const ThreadMessage& line = run.order("o1").messages.back();
  EXPECT_EQ(line.text, "Request R1 approved");
  EXPECT_EQ(line.kind, MessageKind::Stage);
  EXPECT_EQ(line.author, "Meera");
  EXPECT_EQ(s.log.back().text, "R1 approved: Dry ice — 4 slabs for the hotel order");
  EXPECT_EQ(s.log.back().kind, LogKind::Request);
  EXPECT_FALSE(s.log.back().orderId);
  EXPECT_TRUE(s.toasts.sameAs(before->toasts));
}

// Without a linked order the order list must stay shared with the earlier state, not merely equal
// in content.
TEST(ResolveRequestTest, AnUnlinkedRequestChangesNoThread) {
  Session run("kulfi");
  const StatePtr before = run.ptr();
  run.apply(ResolveRequest{"r2", false});
  EXPECT_EQ(run.request("r2").status, RequestStatus::Declined);
  EXPECT_TRUE(run.state().orders.sameAs(before->orders));
  EXPECT_EQ(run.state().log.back().text, "R2 declined: Half day off on Saturday afternoon");
}

// The expense takes its label and amount from the request and its team from the member who filed
// it.
TEST(RecordRequestExpenseTest, BooksTheRequesterTeamAtTheMomentOfRecording) {
  Session run("kulfi");
  run.apply(ResolveRequest{"r1", true});
  // Read before the action because run.clock holds the time the next action will get; afterwards
  // it has moved on.
  const Timestamp recordedAt = run.clock;
  run.apply(RecordRequestExpense{"r1", false});
  const Expense& expense = run.state().expenses.back();
  EXPECT_EQ(expense.id, "e100");
  EXPECT_EQ(expense.label, "Dry ice — 4 slabs for the hotel order");
  EXPECT_EQ(expense.amountPaise, 64000);
  EXPECT_EQ(expense.at, recordedAt);
  EXPECT_EQ(expense.teamId, "kitchen");
  EXPECT_EQ(run.request("r1").expenseId, "e100");
  EXPECT_EQ(run.state().log.back().text, "Expense recorded — Dry ice — 4 slabs for the hotel order ₹640");
  EXPECT_EQ(run.state().log.back().kind, LogKind::Money);

  // A filled expenseId marks the request as decided, so neither recording again nor answering "not
  // now" may alter it.
  const StatePtr recorded = run.ptr();
  EXPECT_EQ(run.apply(RecordRequestExpense{"r1", false}), recorded) << "a second recording changes nothing";
  EXPECT_EQ(run.apply(RecordRequestExpense{"r1", true}), recorded);
}

// Declining to record stores the marker "none" in expenseId. That closes the question without an
// expense, a log entry, a toast or a used id.
TEST(RecordRequestExpenseTest, NotNowDecidesWithoutAnyTrace) {
  Session run("kulfi");
  run.apply(ResolveRequest{"r1", true});
  const StatePtr before = run.ptr();
  run.apply(RecordRequestExpense{"r1", true});
  EXPECT_EQ(run.request("r1").expenseId, "none");
  EXPECT_TRUE(run.state().expenses.sameAs(before->expenses));
  EXPECT_TRUE(run.state().log.sameAs(before->log));
  EXPECT_TRUE(run.state().toasts.sameAs(before->toasts));
  EXPECT_EQ(run.ids.peek(), 100);
}

// An absent team means the whole business. Amounts are in paise, so 110000 is logged as ₹1,100 and
// 1500000 as ₹15,000.
TEST(AddExpenseTest, BooksToTheTeamOrTheWholeBusiness) {
  Session run("kulfi");
  run.apply(AddExpense{"Gas cylinder", 110000, "kitchen"});
  run.apply(AddExpense{"Shop rent", 1500000, std::nullopt});
  const AppState& s = run.state();
  const Expense& gas = s.expenses[s.expenses.size() - 2];
  EXPECT_EQ(gas.id, "e100");
  EXPECT_EQ(gas.teamId, "kitchen");
  EXPECT_EQ(s.expenses.back().id, "e101");
  EXPECT_FALSE(s.expenses.back().teamId);
  EXPECT_EQ(lastTexts(s.log, 2), (Texts{"Expense recorded — Gas cylinder ₹1,100", "Expense recorded — Shop rent ₹15,000"}));
}

TEST(SendChannelTest, AppendsToTheTeamChannelWithoutLogOrToast) {
  Session run("kulfi");
  const StatePtr before = run.ptr();
  run.apply(SetViewer{"m-ravi"});
  run.apply(SendChannel{"delivery", "Van is back"});
  const Channel& channel = run.state().channels[1];
  // Stops here if the sample's channel order differs, since the index 1 is also used on the
  // earlier state below.
  ASSERT_EQ(channel.teamId, "delivery");
  EXPECT_EQ(channel.messages.size(), before->channels[1].messages.size() + 1);
  EXPECT_EQ(channel.messages.back().author, "Ravi");
  EXPECT_EQ(channel.messages.back().text, "Van is back");
  EXPECT_FALSE(channel.messages.back().broadcast);
  EXPECT_TRUE(run.state().log.sameAs(before->log));
  EXPECT_TRUE(run.state().toasts.empty());
}

// Removing the first channel leaves two, so a size of three with kitchen last shows that the
// missing channel was created on sending.
TEST(SendChannelTest, ATeamWithoutAChannelGetsOneAtTheEnd) {
  Json dataset = sampleJson("kulfi");
  dataset["channels"].erase(0);
  Session run(dataset);
  run.apply(SendChannel{"kitchen", "First word"});
  const AppState& s = run.state();
  ASSERT_EQ(s.channels.size(), 3u);
  EXPECT_EQ(s.channels.back().teamId, "kitchen");
  EXPECT_EQ(lastTexts(s.channels.back().messages, 5), Texts{"First word"});
}

std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// How the log quotes a broadcast: whole up to 60 characters, else cut with "…".
struct QuoteCase {
  std::string text;
  std::string quoted;
};

class BroadcastQuoteTest : public ::testing::TestWithParam<QuoteCase> {};

// A single known team keeps the prefix of the log line fixed, so the quoted part is all that
// varies.
TEST_P(BroadcastQuoteTest, CutsAtSixtyCharacters) {
  Session run("kulfi");
  run.apply(BroadcastToTeams{GetParam().text, {"kitchen"}});
  EXPECT_EQ(run.state().log.back().text, "Broadcast to Kitchen: “" + GetParam().quoted + "”");
}

// Length is counted in code points, not bytes or visible letters: 60 of "é" take 120 bytes in
// UTF-8 yet stay whole. The Hindi word has 6 code points, so 11 copies make 66 and the cut at 60
// leaves exactly 10. An empty broadcast is still logged, with nothing between the quotes.
INSTANTIATE_TEST_SUITE_P(
    Lengths, BroadcastQuoteTest,
    ::testing::Values(QuoteCase{repeated("a", 60), repeated("a", 60)},
                      QuoteCase{repeated("a", 61), repeated("a", 60) + "…"},
                      QuoteCase{repeated("é", 60), repeated("é", 60)},
                      QuoteCase{repeated("é", 61), repeated("é", 60) + "…"},
                      QuoteCase{repeated("कुल्फी", 11), repeated("कुल्फी", 10) + "…"},
                      QuoteCase{"", ""}));

// The teams are passed out of order on purpose: the log line sorts them into team order, while the
// stored broadcast keeps the order given.
TEST(BroadcastTest, ReachesTheChosenChannelsAndNamesTeamsInTeamOrder) {
  Session run("kulfi");
  const StatePtr before = run.ptr();
  run.apply(BroadcastToTeams{"Holiday on Monday", {"accounts", "kitchen"}});
  const AppState& s = run.state();
  EXPECT_EQ(s.log.back().text, "Broadcast to Kitchen, Accounts: “Holiday on Monday”");
  EXPECT_EQ(s.log.back().kind, LogKind::Broadcast);
  const Broadcast& sent = s.broadcasts.back();
  EXPECT_EQ(sent.author, "Meera");
  EXPECT_EQ(sent.text, "Holiday on Monday");
  EXPECT_EQ(sent.teamIds, (std::vector<Id>{"accounts", "kitchen"}));
  // Positions 0 and 2 are the kitchen and accounts channels; each copy must share the time of the
  // stored broadcast.
  for (std::size_t i : {0u, 2u}) {
    const ThreadMessage& copy = s.channels[i].messages.back();
    EXPECT_TRUE(copy.broadcast) << s.channels[i].teamId;
    EXPECT_EQ(copy.text, "Holiday on Monday");
    EXPECT_EQ(copy.at, sent.at);
    EXPECT_EQ(copy.author, "Meera");
  }
  EXPECT_EQ(s.channels.item(1), before->channels.item(1)) << "the delivery channel was not chosen";
  EXPECT_TRUE(s.toasts.empty());
}

// Unlike SendChannel, a broadcast skips a team that has no channel, yet the log still names that
// team.
TEST(BroadcastTest, ATeamWithoutAChannelGetsNoneCreated) {
  Json dataset = sampleJson("kulfi");
  dataset["channels"].erase(2);
  Session run(dataset);
  run.apply(BroadcastToTeams{"Stock count tonight", {"kitchen", "accounts"}});
  EXPECT_EQ(run.state().channels.size(), 2u);
  EXPECT_EQ(run.state().log.back().text, "Broadcast to Kitchen, Accounts: “Stock count tonight”");
}

}  // namespace
}  // namespace ondaro::reducing
