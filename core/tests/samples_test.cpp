/*
 * Holds the two demo datasets to written-out tables. Each file is loaded through the real loader
 * with a fixed now, and the resulting state is compared with rows for stages, teams, orders,
 * requests and expenses. Further tests check rules that cut across the data, such as known
 * authors, one channel per team and one pending member. These run once per sample, while the last
 * few look at single orders in one sample. Lists are compared by position, so reordering entries
 * in a demo file fails as surely as changing them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "load/initial_state.h"
#include "select/orders.h"
#include "select/unread.h"

namespace ondaro {
namespace {

// The loader receives this same value, so offsets in the tables and relative times in the files
// resolve to equal timestamps.
constexpr std::int64_t kNow = 1'765'000'000'000;

Timestamp at(std::int64_t offsetMs) { return Timestamp(kNow + offsetMs); }
// The 64-bit result is needed because days(50), used below, is 4,320,000,000 ms and does not fit
// in 32 bits.
constexpr std::int64_t days(int n) { return n * kMsPerDay; }
constexpr std::int64_t hours(int n) { return n * kMsPerHour; }
constexpr std::int64_t minutes(int n) { return n * kMsPerMinute; }

struct StageRow {
  const char* id;
  const char* name;
  // Empty for a stage without a lock, which is itself checked against the file.
  std::optional<StageLock> lock;
};

struct TeamRow {
  const char* id;
  const char* name;
  std::vector<Id> stageIds;
};

// One expected order. The two times are millisecond offsets from kNow, so a negative due means the
// order is overdue or its date has passed.
struct OrderRow {
  const char* id;
  const char* clientId;
  const char* stageId;
  Paise valuePaise;
  std::int64_t due;
  std::int64_t createdAt;
  // Empty means the order must have no billing record at all, which differs from a bill of zero.
  std::optional<Paise> billedValuePaise;
  // Compared with the sum of the order's payments. It can be above zero without a bill, as with
  // the kulfi order o2, where 22,500 of 45,000 rupees is already paid.
  Paise paidPaise;
  bool cancelled;
};

struct RequestRow {
  const char* id;
  const char* byMemberId;
  RequestKind kind;
  std::optional<Paise> amountPaise;
  bool urgent;
  std::optional<Id> orderId;
  RequestStatus status;
  // Set where the request led to a recorded expense. The two amounts need not agree: tiffin's r3
  // asked for 260,000 paise and its expense e2 is 240,000.
  std::optional<Id> expenseId;
};

struct ExpenseRow {
  const char* id;
  const char* label;
  Paise amountPaise;
  std::int64_t at;
  // Empty for an expense that belongs to no team, such as e4 in both samples.
  std::optional<Id> teamId;
};

struct Sample {
  const char* file;
  const char* businessName;
  // Used for both the order codes and the start of the bill references.
  const char* codePrefix;
  std::vector<StageRow> stages;
  std::vector<TeamRow> teams;
  // Team of the one member whose invitation is still pending.
  const char* pendingMemberTeam;
  std::vector<OrderRow> orders;
  std::vector<RequestRow> requests;
  std::vector<ExpenseRow> expenses;
};

// Rows are filled by position, so their values must follow the field order of the row types above.
const Sample kKulfi{
    "kulfi.json",
    "Matka Kulfi House",
    "MKH",
    {{"new", "New", StageLock::New},
     {"confirmed", "Confirmed", std::nullopt},
     {"making", "Making", std::nullopt},
     {"ready", "Ready", std::nullopt},
     {"delivered", "Delivered", StageLock::Delivered},
     {"billed", "Billed", StageLock::Billed},
     {"paid", "Paid", StageLock::Paid}},
    {{"kitchen", "Kitchen", {"confirmed", "making", "ready"}},
     {"delivery", "Delivery", {"delivered"}},
     {"accounts", "Accounts", {"billed", "paid"}}},
    "delivery",
    {{"o1", "c-hotel", "making", 1600000, days(2), -days(3), std::nullopt, 0, false},
     {"o2", "c-caterer", "confirmed", 4500000, days(5), -days(1), std::nullopt, 2250000, false},
     {"o3", "c-canteen", "ready", 900000, hours(8), -days(2), std::nullopt, 0, false},
     {"o4", "c-hotel", "billed", 720000, -days(2), -days(9), 720000, 400000, false},
     {"o5", "c-wedding", "paid", 9500000, -days(6), -days(20), 9500000, 9500000, false},
     {"o6", "c-caterer", "new", 480000, days(4), -hours(2), std::nullopt, 0, false},
     {"o7", "c-canteen", "confirmed", 900000, -days(1), -days(6), std::nullopt, 0, true},
     {"o8", "c-hotel", "delivered", 2400000, -days(1), -days(5), std::nullopt, 0, false}},
    {{"r1", "m-lata", RequestKind::Expense, 64000, true, "o1", RequestStatus::Pending, std::nullopt},
     {"r2", "m-ravi", RequestKind::Other, std::nullopt, false, std::nullopt, RequestStatus::Pending, std::nullopt},
     {"r3", "m-suresh", RequestKind::Expense, 48000, false, "o3", RequestStatus::Approved, "e2"}},
    {{"e1", "Milk — daily vendor", 1250000, -days(7), "kitchen"},
     {"e2", "Dry ice slabs x4", 48000, -days(2), "kitchen"},
     {"e3", "Petrol — delivery scooters", 210000, -days(4), "delivery"},
     {"e4", "Matka pots — 500 pcs", 350000, -days(12), std::nullopt}},
};

// Here no team owns "confirmed", whereas in the other sample it belongs to the kitchen, so the
// pair covers both arrangements. Order o5 is paid in full while still unbilled.
const Sample kTiffin{
    "tiffin.json",
    "Annapurna Tiffins",
    "AT",
    {{"new", "New", StageLock::New},
     {"confirmed", "Confirmed", std::nullopt},
     {"cooking", "Cooking", std::nullopt},
     {"packed", "Packed", std::nullopt},
     {"outfordelivery", "Out for delivery", std::nullopt},
     {"delivered", "Delivered", StageLock::Delivered},
     {"billed", "Billed", StageLock::Billed},
     {"paid", "Paid", StageLock::Paid}},
    {{"kitchen", "Kitchen", {"cooking", "packed"}},
     {"riders", "Riders", {"outfordelivery", "delivered"}},
     {"office", "Office", {"billed", "paid"}}},
    "riders",
    {{"o1", "c-family", "new", 350000, days(3), -hours(3), std::nullopt, 0, false},
     {"o2", "c-hostel", "cooking", 700000, days(1), -days(1), std::nullopt, 0, false},
     {"o3", "c-hospital", "packed", 900000, hours(8), -days(1), std::nullopt, 0, false},
     {"o4", "c-hostel", "outfordelivery", 600000, hours(2), -days(1), std::nullopt, 0, false},
     {"o5", "c-family", "delivered", 400000, -days(1), -days(2), std::nullopt, 400000, false},
     {"o6", "c-infotech", "billed", 4800000, -days(8), -days(35), 4800000, 2400000, false},
     {"o7", "c-hospital", "paid", 6000000, -days(20), -days(50), 6000000, 6000000, false},
     {"o8", "c-hostel", "confirmed", 500000, -days(1), -days(6), std::nullopt, 0, true}},
    {{"r1", "m-kavita", RequestKind::Expense, 110000, true, "o2", RequestStatus::Pending, std::nullopt},
     {"r2", "m-sachin", RequestKind::Expense, 45000, false, "o4", RequestStatus::Pending, std::nullopt},
     {"r3", "m-ramesh", RequestKind::Expense, 260000, false, std::nullopt, RequestStatus::Approved, "e2"}},
    {{"e1", "LPG cylinder refill", 105000, -days(6), "kitchen"},
     {"e2", "Vegetables — weekly market run", 240000, -days(3), "kitchen"},
     {"e3", "Petrol — delivery bikes", 180000, -days(2), "riders"},
     {"e4", "Tiffin boxes — 200 pcs replacement", 300000, -days(15), std::nullopt}},
};

// GoogleTest finds this function through the type's namespace and prints the file name for a
// parameter. Without it, a failure would show the struct as raw bytes.
void PrintTo(const Sample& sample, std::ostream* out) { *out << sample.file; }

// Failures throw because the fatal assertions of GoogleTest work only in functions that return
// nothing. GoogleTest then reports the exception as a failure of the running test.
AppState loadSample(const char* file) {
  const std::string path = std::string(ONDARO_DEMOS_DIR) + "/" + file;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream text;
  text << in.rdbuf();
  auto loaded = loadDatasetText(text.str(), Timestamp(kNow));
  // The loader hands back either a message or a state. The message is checked first and passed on
  // with the path, so that a broken demo file explains itself.
  if (auto* message = std::get_if<std::string>(&loaded)) throw std::runtime_error(path + ": " + *message);
  return std::get<AppState>(std::move(loaded));
}

// The pointer leads into the given state's own list, so that state must outlive it and its orders
// must not be changed meanwhile. Gives null for an unknown id.
const Order* findOrder(const AppState& state, const std::string& id) {
  for (const Order& order : state.orders) {
    if (order.id == id) return &order;
  }
  return nullptr;
}

// Looks up by name and not by id because thread messages record their author by name. The whole
// name has to match, and a name no member bears gives an empty result.
std::optional<Id> teamOf(const AppState& state, const std::string& name) {
  for (const Member& member : state.members) {
    if (member.name == name) return member.teamId;
  }
  return std::nullopt;
}

// Adds up the payments as they stand in the order, giving 0 when there are none.
Paise paid(const Order& order) {
  Paise sum = 0;
  for (const Payment& payment : order.payments) sum += payment.amountPaise;
  return sum;
}

class SampleTest : public testing::TestWithParam<Sample> {
 protected:
  // Runs before each test, so each one works on a freshly loaded state. A load failure ends the
  // test before its body starts.
  void SetUp() override { state_ = loadSample(GetParam().file); }
  AppState state_;
};

TEST_P(SampleTest, HasTheFixedStageLineWithEachLockOnce) {
  const Sample& sample = GetParam();
  EXPECT_EQ(state_.business.name, sample.businessName);
  // The sizes must agree before the loop indexes both lists side by side.
  ASSERT_EQ(state_.stages.size(), sample.stages.size());
  for (std::size_t i = 0; i < sample.stages.size(); ++i) {
    EXPECT_EQ(state_.stages[i].id, sample.stages[i].id) << "stage " << i;
    EXPECT_EQ(state_.stages[i].name, sample.stages[i].name) << "stage " << i;
    EXPECT_EQ(state_.stages[i].lock, sample.stages[i].lock) << "stage " << i;
  }
  // Counts over all stages to catch a lock that is missing as well as one given twice. A stage
  // without a lock compares unequal to each of them.
  for (StageLock lock : {StageLock::New, StageLock::Delivered, StageLock::Billed, StageLock::Paid}) {
    int count = 0;
    for (const Stage& stage : state_.stages) count += stage.lock == lock ? 1 : 0;
    EXPECT_EQ(count, 1) << "stages locked " << toText(lock);
  }
}

TEST_P(SampleTest, TeamsOwnTheirStagesAndEachHasOneChannel) {
  const Sample& sample = GetParam();
  ASSERT_EQ(state_.teams.size(), sample.teams.size());
  for (std::size_t i = 0; i < sample.teams.size(); ++i) {
    EXPECT_EQ(state_.teams[i].id, sample.teams[i].id);
    EXPECT_EQ(state_.teams[i].name, sample.teams[i].name);
    EXPECT_EQ(state_.teams[i].stageIds, sample.teams[i].stageIds) << "stages of " << sample.teams[i].id;
  }
  // Multisets keep duplicates. With plain sets, two channels for the kitchen would collapse into
  // one and pass unnoticed.
  std::multiset<Id> channelTeams;
  for (const Channel& channel : state_.channels) channelTeams.insert(channel.teamId);
  std::multiset<Id> teamIds;
  for (const Team& team : state_.teams) teamIds.insert(team.id);
  EXPECT_EQ(channelTeams, teamIds) << "every team needs exactly one channel, and no channel may lack a team";
}

TEST_P(SampleTest, HasOnePendingMemberAndMemberIdsFromFirstNames) {
  int pending = 0;
  std::set<Id> teamIds;
  for (const Team& team : state_.teams) teamIds.insert(team.id);
  for (const Member& member : state_.members) {
    EXPECT_TRUE(teamIds.count(member.teamId)) << member.id << " names no team";
    // Takes the text before the first space; a name without a space is used whole, as the search
    // then returns the largest position. The lower-cased result after "m-" must be the id, so a
    // first name can occur only once among distinct ids.
    std::string firstName = member.name.substr(0, member.name.find(' '));
    // The cast to unsigned char matters because tolower is undefined for negative values, which a
    // plain char can hold.
    for (char& c : firstName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(member.id, "m-" + firstName);
    if (member.pending) {
      ++pending;
      EXPECT_EQ(member.teamId, GetParam().pendingMemberTeam) << member.id;
    }
  }
  EXPECT_EQ(pending, 1) << "exactly one invited member must stay out of the persona switcher";
}

TEST_P(SampleTest, OrdersStandInTheirStagesWithTheirMoney) {
  const Sample& sample = GetParam();
  ASSERT_EQ(state_.orders.size(), sample.orders.size());
  for (std::size_t i = 0; i < sample.orders.size(); ++i) {
    const OrderRow& row = sample.orders[i];
    const Order& order = state_.orders[i];
    // Adds the order id to each failure below, as the compared values alone would not say which
    // row they belong to.
    SCOPED_TRACE(row.id);
    EXPECT_EQ(order.id, row.id);
    EXPECT_EQ(order.clientId, row.clientId);
    EXPECT_EQ(order.stageId, row.stageId);
    EXPECT_EQ(order.valuePaise, row.valuePaise);
    EXPECT_EQ(order.due, at(row.due));
    EXPECT_EQ(order.createdAt, at(row.createdAt));
    EXPECT_EQ(order.cancelled, row.cancelled);
    // Both sides must agree on having a bill before either optional is read.
    ASSERT_EQ(order.billing.has_value(), row.billedValuePaise.has_value());
    if (order.billing) {
      EXPECT_EQ(order.billing->billedValuePaise, *row.billedValuePaise);
    }
    EXPECT_EQ(paid(order), row.paidPaise);
  }
}

TEST_P(SampleTest, EveryOrderHasAThreadWrittenByKnownPeople) {
  // People are matched by name, with the owner added separately from the members. Pending members
  // count as known here too.
  std::set<std::string> names{state_.business.ownerName};
  for (const Member& member : state_.members) names.insert(member.name);

  for (const Order& order : state_.orders) {
    // Applies to each order, cancelled ones included.
    EXPECT_FALSE(order.messages.empty()) << order.id << " opens on an empty thread";
    for (const ThreadMessage& message : order.messages) {
      EXPECT_TRUE(names.count(message.author)) << order.id << ": author \"" << message.author << "\"";
      EXPECT_TRUE(message.at.valid()) << order.id << ": " << message.text;
    }
    for (const Payment& payment : order.payments) {
      EXPECT_TRUE(names.count(payment.by)) << order.id << ": payment by \"" << payment.by << "\"";
    }
  }
  for (const Channel& channel : state_.channels) {
    for (const ThreadMessage& message : channel.messages) {
      EXPECT_TRUE(names.count(message.author)) << "channel " << channel.teamId << ": \"" << message.author << "\"";
      // Channels may hold only what people wrote, while order threads may also carry system lines.
      EXPECT_TRUE(isHuman(message.kind)) << "channel " << channel.teamId << " holds a system line";
    }
  }
  for (const Broadcast& broadcast : state_.broadcasts) {
    EXPECT_TRUE(names.count(broadcast.author)) << "broadcast by \"" << broadcast.author << "\"";
  }
}

// Unbilled orders are skipped. The year "2026-27" is fixed text in the expectation and is not
// worked out from kNow, which falls in December 2025.
TEST_P(SampleTest, BillRefsStartWithTheCodePrefixAndFinancialYear) {
  for (const Order& order : state_.orders) {
    if (!order.billing) continue;
    const std::string expected = std::string(GetParam().codePrefix) + "/2026-27/";
    // Searching backwards from position 0 can match only at the very start, so 0 means the
    // reference begins with the prefix.
    EXPECT_EQ(order.billing->billRef.rfind(expected, 0), 0u) << order.id << ": " << order.billing->billRef;
  }
}

TEST_P(SampleTest, OrderCodesRunFrom01To08) {
  // Eight orders keep the number to a single digit, which the literal zero in the expected code
  // below depends on: index 0 gives 01 and index 7 gives 08.
  ASSERT_EQ(state_.orders.size(), 8u);
  for (std::size_t i = 0; i < state_.orders.size(); ++i) {
    EXPECT_EQ(orderCode(state_, state_.orders[i]), std::string(GetParam().codePrefix) + "·0" + std::to_string(i + 1));
  }
}

TEST_P(SampleTest, RequestsAndExpensesAreAsListed) {
  const Sample& sample = GetParam();
  ASSERT_EQ(state_.requests.size(), sample.requests.size());
  for (std::size_t i = 0; i < sample.requests.size(); ++i) {
    const RequestRow& row = sample.requests[i];
    const Request& request = state_.requests[i];
    SCOPED_TRACE(row.id);
    EXPECT_EQ(request.id, row.id);
    EXPECT_EQ(request.byMemberId, row.byMemberId);
    EXPECT_EQ(request.kind, row.kind);
    EXPECT_EQ(request.amountPaise, row.amountPaise);
    EXPECT_EQ(request.urgent, row.urgent);
    EXPECT_EQ(request.orderId, row.orderId);
    EXPECT_EQ(request.status, row.status);
    EXPECT_EQ(request.expenseId, row.expenseId);
    // Agreeing with the table is not enough: a linked order must also exist in the loaded state.
    if (request.orderId) {
      EXPECT_NE(findOrder(state_, *request.orderId), nullptr) << "linked to a missing order";
    }
  }
  ASSERT_EQ(state_.expenses.size(), sample.expenses.size());
  for (std::size_t i = 0; i < sample.expenses.size(); ++i) {
    const ExpenseRow& row = sample.expenses[i];
    const Expense& expense = state_.expenses[i];
    SCOPED_TRACE(row.id);
    EXPECT_EQ(expense.id, row.id);
    EXPECT_EQ(expense.label, row.label);
    EXPECT_EQ(expense.amountPaise, row.amountPaise);
    // The row holds an offset, so it goes through the same now as the file's own times.
    EXPECT_EQ(expense.at, at(row.at));
    EXPECT_EQ(expense.teamId, row.teamId);
  }
}

// The reason is stored twice, once on the order and once in the closing line of its thread, and
// the two must stay in step. That line has to be the last message, so nothing may follow a
// cancellation in the demo data.
TEST_P(SampleTest, CancelledOrderCarriesItsReasonLine) {
  for (const Order& order : state_.orders) {
    if (!order.cancelled) continue;
    ASSERT_TRUE(order.cancelReason.has_value()) << order.id;
    EXPECT_EQ(order.messages.back().text, "Order cancelled — " + *order.cancelReason) << order.id;
  }
}

INSTANTIATE_TEST_SUITE_P(Demos, SampleTest, testing::Values(kKulfi, kTiffin),
                         [](const testing::TestParamInfo<Sample>& info) {
                           // Cuts "kulfi.json" down to "kulfi", since GoogleTest allows only
                           // letters, digits and underscores in these names.
                           return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
                         });

// The owner's Home badge must not open at zero: the newest human message on o1 is
// the kitchen's, four hours old, with nothing from the owner after it.
TEST(KulfiSampleTest, OpensWithAnUnansweredKitchenMessage) {
  const AppState state = loadSample("kulfi.json");
  const Order* o1 = findOrder(state, "o1");
  // The null check must be fatal, as the lines after it follow the pointer.
  ASSERT_NE(o1, nullptr);
  ASSERT_EQ(o1->messages.size(), 5u);
  const ThreadMessage& last = o1->messages.back();
  EXPECT_TRUE(isHuman(last.kind));
  EXPECT_EQ(teamOf(state, last.author), "kitchen") << last.author;
  EXPECT_EQ(last.at, at(-hours(4)));
  // Ties the data to the selectors: the thread must count as awaiting a reply and the unread total
  // must rise above zero as a result.
  EXPECT_TRUE(awaitingReply(state, *o1));
  EXPECT_GT(orderUnreadTotal(state), 0) << "the owner's Home badge opens at zero";
}

TEST(KulfiSampleTest, ReadyOrderIsOnItsWay) {
  const AppState state = loadSample("kulfi.json");
  const Order* o3 = findOrder(state, "o3");
  ASSERT_NE(o3, nullptr);
  ASSERT_TRUE(o3->track.has_value());
  EXPECT_EQ(o3->track->eta, at(minutes(40)));
  EXPECT_EQ(o3->track->pct, 55);
  // The first word of the driver text is looked up as a member's whole name, so that member has to
  // be entered under one word for the match to succeed.
  EXPECT_EQ(teamOf(state, o3->track->driver.substr(0, o3->track->driver.find(' '))), "delivery")
      << "the card should name the delivery member: " << o3->track->driver;
}

// The thread lists the billing line before the older advance, so the last message by
// position is thirty days old while the thread view shows them in time order.
TEST(TiffinSampleTest, BilledOrderListsItsAdvanceLast) {
  const AppState state = loadSample("tiffin.json");
  const Order* o6 = findOrder(state, "o6");
  ASSERT_NE(o6, nullptr);
  // Taken by position in the stored list, not by time, which is the very point being fixed here.
  const ThreadMessage& last = o6->messages.back();
  EXPECT_EQ(last.kind, MessageKind::Money);
  EXPECT_EQ(last.at, at(-days(30)));
  ASSERT_TRUE(o6->billing.has_value());
  // The bill is newer than the last stored message, which proves that the thread's stored order is
  // not its time order.
  EXPECT_GT(o6->billing->billedAt, last.at);
}

TEST(TiffinSampleTest, OrderOutForDeliveryHasItsTrackingCard) {
  const AppState state = loadSample("tiffin.json");
  const Order* o4 = findOrder(state, "o4");
  ASSERT_NE(o4, nullptr);
  // The estimate and progress below are read through this optional, so its presence is settled
  // first. The arrival lies 25 minutes after now, well within the order's due time of two hours.
  ASSERT_TRUE(o4->track.has_value());
  EXPECT_EQ(o4->track->eta, at(minutes(25)));
  EXPECT_EQ(o4->track->pct, 62);
}

}  // namespace
}  // namespace ondaro
