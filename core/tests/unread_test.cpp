/*
 * Holds the unread counts of one thread, of the orders together and of the channels together to
 * one rule. A line is unread when it is a human message by someone else and later than a mark,
 * which is the later of the thread's seen time and the time of the viewer's last own line. Tables
 * pin the edge cases, and a random test compares unreadCount with a plain reading of the lines.
 * States start from workflowState(), viewed by the owner Meera; withSeen and viewedBy return
 * changed copies, so they can be nested and the base state reused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "select/unread.h"
#include "select_fixture.h"

namespace ondaro {
namespace {

using fixture::message;
using fixture::text;
using fixture::viewedBy;
using fixture::withSeen;
using fixture::workflowState;

// Stage and money lines carry a person's name but are not human messages: they never count as
// unread, yet an own one still moves the viewer's mark.
constexpr auto kStage = MessageKind::Stage;
constexpr auto kMoney = MessageKind::Money;
constexpr auto kPhoto = MessageKind::Photo;

TEST(UnreadCountTest, CountsHumanMessagesByOthersAfterTheOwnMessageOrTheFirstOpening) {
  // The last own line is found by position, not by time. In the case with own lines at 500 and
  // then 100, the mark is 100, so Ravi's 300 and 200 are both unread; taking the latest own time,
  // 500, would give 0. The comparison with the mark is strict, so a line at exactly the seen time
  // counts as read.
  const struct {
    const char* what;
    std::vector<ThreadMessage> messages;
    // Without a value the state gets no seen mark for the thread, and just the viewer's own lines
    // can then mark anything as read.
    std::optional<std::int64_t> seen;
    int unread;
  } cases[] = {
      {"nothing read yet", {text("Ravi", 100), message(kPhoto, "Suresh", 200)}, std::nullopt, 2},
      {"own message last", {text("Ravi", 100), text("Suresh", 200), text("Meera", 300)}, std::nullopt, 0},
      {"only system lines", {message(kStage, "Ravi", 100), message(kMoney, "Anjali", 200)}, std::nullopt, 0},
      {"an own stage line marks what came before as read",
       {text("Ravi", 100), message(kStage, "Meera", 200), text("Ravi", 300)}, std::nullopt, 1},
      {"opened in between", {text("Ravi", 100), text("Ravi", 200)}, 150, 1},
      {"a message at the very instant of opening is read", {text("Ravi", 150), text("Ravi", 151)}, 150, 1},
      {"opened after the own message", {text("Meera", 100), text("Ravi", 300), text("Ravi", 500)}, 400, 1},
      {"own message after the opening", {text("Ravi", 300), text("Meera", 400), text("Ravi", 500)}, 100, 1},
      {"the last own message by position, though an earlier one is later",
       {text("Meera", 500), text("Ravi", 300), text("Meera", 100), text("Ravi", 200)}, std::nullopt, 2},
      {"own messages never count", {text("Meera", 100), text("Meera", 200)}, std::nullopt, 0},
      {"an unreadable time is never unread", {ThreadMessage{MessageKind::Text, "Ravi", Timestamp::invalid(), "", false}},
       std::nullopt, 0},
      {"empty thread", {}, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    AppState state = workflowState();
    if (c.seen) state = withSeen(state, "o:o1", *c.seen);
    EXPECT_EQ(unreadCount(state, "o:o1", Thread(List<ThreadMessage>(c.messages))), c.unread) << c.what;
  }
}

TEST(UnreadCountTest, DependsOnThePersonaAndOnlyOnTheThreadsOwnSeenMark) {
  const Thread thread{text("Meera", 100), text("Ravi", 200), text("Meera", 300)};
  // The mark at 1000 is later than every line, so it would hide them all if it leaked from
  // "o:other" into this thread. Ravi's own line at 200 leaves him the one at 300; Suresh wrote
  // nothing and has all three unread.
  const AppState owner = withSeen(workflowState(), "o:other", 1000);
  EXPECT_EQ(unreadCount(owner, "o:o1", thread), 0);
  EXPECT_EQ(unreadCount(viewedBy(owner, "m-ravi"), "o:o1", thread), 1);
  EXPECT_EQ(unreadCount(viewedBy(owner, "m-suresh"), "o:o1", thread), 3);
}

// The rule read straight off the lines, to hold the thread's digest against.
int unreadByReadingEveryLine(const std::vector<ThreadMessage>& lines, const std::string& own, Timestamp seen) {
  Timestamp mark = seen;
  // Walks backwards and stops at the first own line met, even when an earlier one has a later
  // time.
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (lines[i].author == own) {
      // The maximum keeps an own line older than the last opening, or one with an unreadable time,
      // from pulling the mark back.
      mark = std::max(mark, lines[i].at);
      break;
    }
  }
  int unread = 0;
  // Each true condition adds 1. The author test is needed besides the mark: with own lines at 500
  // and then 100 the mark is 100, and the own line at 500 would otherwise count.
  for (const ThreadMessage& line : lines) unread += isHuman(line.kind) && line.at > mark && line.author != own;
  return unread;
}

// Random threads with up to seven authors (more than a digest keeps), lines out of time
// order and unreadable times, read by every persona at many seen marks, whether the
// thread was built at once or line by line.
TEST(UnreadCountTest, TheDigestAnswersLikeReadingEveryLine) {
  // Pairs the id that selects a viewer with the name that viewer's lines are signed with. Lata,
  // among the authors below, writes but never views.
  const std::vector<std::pair<const char*, const char*>> personas{
      {"owner", "Meera"}, {"m-suresh", "Suresh"}, {"m-ravi", "Ravi"}, {"m-anjali", "Anjali"},
      {"m-pooja", "Pooja"}, {"m-ghost", "Ghost"}};
  const std::vector<std::string> authors{"Meera", "Suresh", "Ravi", "Anjali", "Pooja", "Ghost", "Lata"};
  const MessageKind kinds[] = {MessageKind::Text, MessageKind::Photo, MessageKind::Stage, MessageKind::Money};
  // The fixed seed draws the same threads on every run, so a round named in a failure can be
  // replayed.
  std::mt19937 random(11);
  const AppState base = workflowState();
  for (int round = 0; round < 400; ++round) {
    std::vector<ThreadMessage> lines;
    Thread lineByLine;
    const std::size_t length = random() % 24;
    // Takes the first one to seven names, so some threads have a single author and others more
    // than the digest has room for.
    const std::size_t authorsUsed = 1 + random() % authors.size();
    for (std::size_t i = 0; i < length; ++i) {
      // Times are multiples of 100 up to 1900, so equal times are common; about one in twenty is
      // unreadable.
      const Timestamp at = random() % 20 == 0 ? Timestamp::invalid() : Timestamp(100 * (random() % 20));
      lines.push_back(ThreadMessage{kinds[random() % 4], authors[random() % authorsUsed], at, "…", false});
      lineByLine = lineByLine.pushedBack(lines.back());
    }
    const Thread atOnce{List<ThreadMessage>(lines)};
    for (const auto& [viewer, name] : personas) {
      // The two negative steps stand for a thread never opened. From 0 on, steps of 50 fall both
      // exactly on line times and between them, and 2000 lies past the last possible one.
      for (std::int64_t seen = -100; seen <= 2000; seen += 50) {
        const AppState state = seen < 0 ? viewedBy(base, viewer) : withSeen(viewedBy(base, viewer), "o:o1", seen);
        // A missing seen mark reads as time 0, which the plain reading needs as a number.
        const int expected = unreadByReadingEveryLine(lines, name, Timestamp(std::max<std::int64_t>(seen, 0)));
        ASSERT_EQ(unreadCount(state, "o:o1", atOnce), expected) << "round " << round << ", " << name << ", seen " << seen;
        ASSERT_EQ(unreadCount(state, "o:o1", lineByLine), expected)
            << "round " << round << " built line by line, " << name << ", seen " << seen;
      }
    }
  }
}

// For Meera the orders hold 2, 1, 0 and 1 unread lines. The second is cancelled and the third ends
// with her own answer, so the total is 2 + 0 + 1 = 3.
AppState ordersState() {
  AppState state = workflowState();
  Order live = fixture::order("o1", "making");
  live.messages = Thread{text("Ravi", 100), text("Ravi", 200)};
  Order cancelled = fixture::order("o2", "making");
  cancelled.cancelled = true;
  cancelled.messages = Thread{text("Suresh", 100)};
  Order answered = fixture::order("o3", "new");
  answered.messages = Thread{text("Suresh", 100), text("Meera", 200)};
  Order quiet = fixture::order("o4", "new");
  quiet.messages = Thread{text("Anjali", 100)};
  state.orders = List<Order>{live, cancelled, answered, quiet};
  return state;
}

TEST(OrderUnreadTotalTest, SumsTheLiveOrdersOnly) {
  const AppState state = ordersState();
  EXPECT_EQ(orderUnreadTotal(state), 3);
  EXPECT_EQ(unreadCount(state, "o:o2", state.orders[1].messages), 1) << "a cancelled thread still has its own count";
  // Opening o1 at 150 leaves its line at 200, so 1 + 1 = 2; opening o4 at the instant of its
  // single line then takes that one away.
  EXPECT_EQ(orderUnreadTotal(withSeen(state, "o:o1", 150)), 2);
  EXPECT_EQ(orderUnreadTotal(withSeen(withSeen(state, "o:o1", 150), "o:o4", 100)), 1);
}

AppState channelsState() {
  AppState state = workflowState();
  ThreadMessage broadcast = text("Meera", 300);
  broadcast.broadcast = true;
  state.channels = List<Channel>{{"kitchen", {text("Suresh", 100), text("Lata", 200)}},
                                 {"delivery", {text("Ravi", 100), broadcast}},
                                 {"accounts", {}},
                                 {"packing", {text("Pooja", 100)}}};
  return state;
}

TEST(ChannelUnreadTotalTest, TheOwnerSeesEveryChannelAMemberOnlyTheirTeams) {
  // The owner's 3 are two lines in kitchen, none in delivery or accounts, and one in packing.
  const AppState state = channelsState();
  const struct {
    const char* viewer;
    int unread;
  } cases[] = {
      {"owner", 3},     // the broadcast marks Ravi's earlier message read
      {"m-suresh", 1},  // Lata's message; Suresh's own comes first
      {"m-ravi", 1},    // the owner's broadcast copy
      {"m-anjali", 0},
      {"m-ghost", 0},   // no channel for a team that does not exist
      {"m-nobody", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(channelUnreadTotal(viewedBy(state, c.viewer)), c.unread) << c.viewer;
  }
}

TEST(ChannelUnreadTotalTest, OpeningTheChannelReadsTheBroadcast) {
  const AppState ravi = viewedBy(channelsState(), "m-ravi");
  // 300 is the broadcast's own time, and a line at the seen instant is read.
  EXPECT_EQ(channelUnreadTotal(withSeen(ravi, "c:delivery", 300)), 0);
  EXPECT_EQ(channelUnreadTotal(withSeen(ravi, "o:delivery", 300)), 1) << "an order key is not a channel key";
}

// The prefix keeps the seen marks of an order and a channel with the same id apart.
TEST(ThreadKeyTest, PrefixesTheId) {
  EXPECT_EQ(orderThreadKey("o1700000000000"), "o:o1700000000000");
  EXPECT_EQ(channelThreadKey("kitchen"), "c:kitchen");
}

}  // namespace
}  // namespace ondaro
