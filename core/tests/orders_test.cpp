/*
 * Pins down four selectors with tables and small hand-made states: the short code an order goes
 * by, the last entry of its thread, whether someone still waits for the owner's answer, and the
 * log sorted for reading. Each test builds its state or order anew from the fixture, so no case
 * depends on an earlier one. The expected values are literals, so a change in a selector's rules
 * shows up as a failing row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "select/orders.h"
#include "select_fixture.h"

namespace ondaro {
namespace {

using fixture::message;
using fixture::text;
using fixture::workflowState;

// At most three initials are taken, so “Sweet home kulfi and more” gives SHK, and they are
// upper-cased beyond ASCII too. The digits of the id are joined wherever they stand, r3-b12 giving
// 312, and padded to two, so o1 gives 01 and an id without digits 00.
TEST(OrderCodeTest, InitialsOfTheBusinessADotAndTheDigitsOfTheId) {
  const struct {
    const char* business;
    const char* orderId;
    const char* code;
  } cases[] = {
      {"Matka Kulfi House", "o1", "MKH·01"},
      {"Annapurna Tiffins", "o8", "AT·08"},
      {"annapurna", "o8", "A·08"},
      {"Sweet home kulfi and more", "o12", "SHK·12"},
      {"  Matka \t  Kulfi\nHouse ", "o123", "MKH·123"},
      {"Matka Kulfi House", "o1734567890123", "MKH·1734567890123"},
      {"Matka Kulfi House", "o-special", "MKH·00"},
      {"Matka Kulfi House", "r3-b12", "MKH·312"},
      {"Matka Kulfi House", "", "MKH·00"},
      {"मटका कुल्फी", "o2", "मक·02"},
      {"ümit kulfi\u00a0ghar", "o3", "ÜKG·03"},
      {"", "o5", "·05"},
      {"   ", "o5", "·05"},
  };
  for (const auto& c : cases) {
    AppState state = workflowState();
    state.business.name = c.business;
    EXPECT_EQ(orderCode(state, fixture::order(c.orderId, "new")), c.code) << c.business << " / " << c.orderId;
  }
}

TEST(LastMessageTest, TheLastByPositionOrNone) {
  Order order = fixture::order("o1", "new");
  EXPECT_EQ(lastMessage(order), nullptr);
  // The later time comes first on purpose: position decides, so the entry at 100 is the last.
  order.messages = Thread{text("Ravi", 500), text("Suresh", 100)};
  ASSERT_NE(lastMessage(order), nullptr);
  EXPECT_EQ(lastMessage(order)->author, "Suresh");
}

// Position counts here too: the photo at 50 follows the owner's text at 100 and still waits for an
// answer.
TEST(AwaitingReplyTest, AsksWhetherTheOwnerAnsweredTheLastHumanMessage) {
  const struct {
    const char* what;
    std::vector<ThreadMessage> messages;
    bool cancelled;
    const char* viewer;
    bool awaiting;
  } cases[] = {
      {"a client note relayed by a member", {text("Meera", 100), text("Ravi", 200)}, false, "owner", true},
      {"the owner answered", {text("Ravi", 100), text("Meera", 200)}, false, "owner", false},
      {"system lines do not answer", {text("Ravi", 100), message(MessageKind::Stage, "Meera", 200)}, false, "owner",
       true},
      {"nor ask", {text("Meera", 100), message(MessageKind::Money, "Anjali", 200)}, false, "owner", false},
      {"a photo asks too", {text("Meera", 100), message(MessageKind::Photo, "Suresh", 50)}, false, "owner", true},
      {"whoever is viewing", {text("Ravi", 100)}, false, "m-ravi", true},
      {"a cancelled order waits for nothing", {text("Ravi", 100)}, true, "owner", false},
      {"only system lines", {message(MessageKind::Stage, "Ravi", 100)}, false, "owner", false},
  };
  for (const auto& c : cases) {
    Order order = fixture::order("o1", "new");
    order.messages = Thread(List<ThreadMessage>(c.messages));
    order.cancelled = c.cancelled;
    EXPECT_EQ(awaitingReply(fixture::viewedBy(workflowState(), c.viewer), order), c.awaiting) << c.what;
  }
}

TEST(LogNewestFirstTest, SortsByTimeKeepingTheLogOrderOfEqualTimes) {
  AppState state = workflowState();
  auto entry = [](std::int64_t ms, const char* text) {
    // A negative number makes a time that can't be read, which has to sort after all the real
    // ones.
    return LogEntry{ms < 0 ? Timestamp::invalid() : Timestamp(ms), "Meera", LogKind::Stage, text, std::nullopt};
  };
  state.log = List<LogEntry>{entry(100, "a"), entry(300, "b"), entry(-1, "unreadable"), entry(100, "c"),
                             entry(300, "d"), entry(200, "e")};
  std::vector<std::string> texts;
  for (const LogEntry& e : logNewestFirst(state)) texts.push_back(e.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"b", "d", "e", "a", "c", "unreadable"}));
  EXPECT_EQ(state.log[0].text, "a") << "the log itself is left as it was";
}

}  // namespace
}  // namespace ondaro
