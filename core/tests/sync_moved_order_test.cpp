/*
 * Checks what happens when two devices create an order under the same id before hearing of each
 * other. The server keeps the id for the first and gives the second a new one, and later pushes
 * that still name the old id must reach the order their device meant. Whether a push is redirected
 * depends on the device it came from and on the seq that device held when it dispatched. The
 * logged create carries the id that was asked for, and a server rebuilt from its log has to
 * redirect in the same way. The last suite covers withOrdersMoved, which rewrites the order ids
 * inside an action.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "sync/authority.h"
#include "sync/device_sync.h"
#include "sync/order_fields.h"
#include "sync_fixture.h"

namespace ondaro::sync {
namespace {

using testing::Json;
using testing::keptSample;
using testing::kLoadedAt;
using testing::push;
using testing::sharedBytesOf;

const Timestamp kNow(kLoadedAt + kMsPerHour);

// What one of the owner's devices does with the order it takes: the stage it moves it
// to and the line it writes in its thread, before it hears anything from the server.
struct Work {
  const char* client;
  const char* stage;
  const char* line;
};
// The two differ in client, stage and line, while both orders get the same title and value. A
// mix-up therefore shows in whichever of the three went to the wrong order.
const Work kCounter{"Joshi", "making", "Extra kesar, less sugar"};
const Work kPhone{"Mehta", "ready", "Deliver by the back gate"};

// Returns the pushes in dispatch order: the create, the stage move, the message. Callers use index
// 0 as the create and check for a size of 3, since an action that is not pushed leaves the list
// shorter.
std::vector<Push> takeAndWorkOn(DeviceSync& device, const Work& work) {
  std::vector<Push> pushes;
  auto dispatch = [&](const Json& action) {
    auto dispatched = device.dispatch(action, kNow);
    if (dispatched.push) pushes.push_back(*dispatched.push);
  };
  dispatch({{"type", "CREATE_ORDER"}, {"clientName", work.client}, {"title", "Kulfi for 40"}, {"valuePaise", 400000},
            {"due", kLoadedAt + kMsPerDay}});
  // Without a pushed create there is no id for the next two actions to name.
  if (pushes.empty()) return pushes;
  const Id id = pushes[0].action.at("id");
  dispatch({{"type", "MOVE_STAGE"}, {"orderId", id}, {"toStageId", work.stage}});
  dispatch({{"type", "SEND_MESSAGE"}, {"orderId", id}, {"kind", "text"}, {"text", work.line}});
  return pushes;
}

// Looks the order up by its client's name because ids are what change in these tests. Returns the
// client's first order, or nullptr if the client or the order is missing. The pointer leads into
// state, so it is good only as long as that state lives.
const Order* orderFor(const AppState& state, const char* client) {
  const auto found = std::find_if(state.clients.begin(), state.clients.end(),
                                  [&](const Client& c) { return c.name == client; });
  if (found == state.clients.end()) return nullptr;
  const auto order = std::find_if(state.orders.begin(), state.orders.end(),
                                  [&](const Order& o) { return o.clientId == found->id; });
  return order == state.orders.end() ? nullptr : &*order;
}

bool threadHas(const Order& order, const char* line) {
  return std::any_of(order.messages.begin(), order.messages.end(),
                     [&](const ThreadMessage& m) { return m.text == line; });
}

// A device's order holds that device's stage and line, and not the other's line.
void expectOnItsOwnOrder(const AppState& state, const Work& work, const Work& other, const std::string& where) {
  const Order* order = orderFor(state, work.client);
  // A fatal failure returns from this helper alone, which keeps the null pointer from being read
  // below; the calling test goes on.
  ASSERT_NE(order, nullptr) << where << ": no order for " << work.client;
  EXPECT_EQ(order->stageId, work.stage) << where << ": " << work.client << "'s order";
  EXPECT_TRUE(threadHas(*order, work.line)) << where << ": " << work.client << "'s order lacks its line";
  EXPECT_FALSE(threadHas(*order, other.line)) << where << ": " << work.client << "'s order has the other's line";
}

// Checks both directions, so that two orders with their work swapped fail as surely as one order
// holding everything.
void expectEachOnItsOwnOrder(const AppState& state, const std::string& where) {
  expectOnItsOwnOrder(state, kCounter, kPhone, where);
  expectOnItsOwnOrder(state, kPhone, kCounter, where);
}

// The server, with its log; `rebuild` loads it again from the log alone, as after a restart.
struct Server {
  std::unique_ptr<BusinessAuthority> authority = std::make_unique<BusinessAuthority>(keptSample("kulfi"), 0);
  // Entries in the order they were decided. Starting from seq 0, log[i] holds seq i + 1, and the
  // tests index it on that basis.
  std::vector<Applied> log;

  // Decides as the owner, at kNow plus the cid in milliseconds. If the push is refused, the
  // assertion returns before anything is logged.
  void decide(std::int64_t device, const Push& pushed) {
    auto decided = authority->decide("owner", device, pushed, Timestamp(kNow.ms() + pushed.cid));
    ASSERT_TRUE(std::holds_alternative<Applied>(decided)) << pushed.action.dump();
    log.push_back(std::get<Applied>(decided));
  }
  // Starts over from the untouched sample, so whatever the new authority knows of moved ids can
  // only have come from the logged entries. An entry replays properly when replay returns nullopt.
  void rebuild() {
    authority = std::make_unique<BusinessAuthority>(keptSample("kulfi"), 0);
    for (const Applied& entry : log) ASSERT_EQ(authority->replay(entry), std::nullopt);
  }
};

// Applies one answer's moves a single time. With o1 to o2 and o2 to o3 in the same answer, an id
// of o1 becomes o2 and is not carried on to o3. An id that did not move is left as it is.
void follow(Id& id, const DeviceSync::Received& received) {
  const std::map<Id, Id> moves(received.moved.begin(), received.moved.end());
  if (const auto to = moves.find(id); to != moves.end()) id = to->second;
}

class TwoNewOrdersWithOneIdTest : public ::testing::TestWithParam<bool> {};

TEST_P(TwoNewOrdersWithOneIdTest, EachDevicesWorkEndsOnItsOwnOrder) {
  // The restart falls between the phone's create and its work on that order, when the server has
  // to remember the move.
  const bool restartBetween = GetParam();
  DeviceSync counter(keptSample("kulfi"), 0, "owner", 1, {}, 1);
  DeviceSync phone(keptSample("kulfi"), 0, "owner", 2, {}, 1);
  const auto fromCounter = takeAndWorkOn(counter, kCounter);
  const auto fromPhone = takeAndWorkOn(phone, kPhone);
  ASSERT_EQ(fromCounter.size(), 3u);
  ASSERT_EQ(fromPhone.size(), 3u);
  // The whole test rests on this clash; without it no order would have to move.
  ASSERT_EQ(fromCounter[0].action.at("id"), fromPhone[0].action.at("id")) << "both devices should take the same id";
  expectOnItsOwnOrder(*phone.current(), kPhone, kCounter, "the phone before it hears anything");
  Id phoneOrder = fromPhone[0].action.at("id");

  Server server;
  // The counter's three pushes become log[0] to log[2], the phone's create log[3], and its stage
  // move and message log[4] and log[5].
  for (const Push& p : fromCounter) server.decide(1, p);
  server.decide(2, fromPhone[0]);
  if (restartBetween) server.rebuild();
  for (std::size_t i = 1; i < fromPhone.size(); ++i) server.decide(2, fromPhone[i]);
  const Id given = server.log[3].action.at("id");
  ASSERT_NE(given, phoneOrder);
  // The entry keeps the id the phone asked for beside the one it was given.
  EXPECT_EQ(server.log[3].action.at(kAskedIdField), phoneOrder);
  for (std::size_t i = 4; i < server.log.size(); ++i) {
    // The phone pushed these naming the shared id. They are stored with the new id, so a reader of
    // the log needs no knowledge of the move to apply them.
    EXPECT_EQ(server.log[i].action.at("orderId"), given) << "stored naming the order the phone meant";
  }
  expectEachOnItsOwnOrder(server.authority->state(), "the server");

  // The phone hears the counter's order first: its own, still waiting, moves to the next id.
  for (std::size_t i = 0; i < 3; ++i) follow(phoneOrder, phone.receive(server.log[i]));
  // Found through the client's name, because the interim id is the phone's own choice; the
  // followed id has to agree with it.
  EXPECT_EQ(phoneOrder, orderFor(*phone.current(), kPhone.client)->id);
  expectEachOnItsOwnOrder(*phone.current(), "the phone after the counter's entries");
  // Then its own order's entry, while its work on it still waits.
  follow(phoneOrder, phone.receive(server.log[3]));
  // From its own create's entry on, the phone uses the server's id, whatever interim id it had
  // picked.
  EXPECT_EQ(phoneOrder, given);
  expectEachOnItsOwnOrder(*phone.current(), "the phone after its order's entry");
  for (std::size_t i = 4; i < server.log.size(); ++i) follow(phoneOrder, phone.receive(server.log[i]));
  EXPECT_EQ(phoneOrder, given);
  EXPECT_TRUE(phone.pending().empty());

  // The counter hears its own work confirmed and the phone's work after.
  Id counterOrder = fromCounter[0].action.at("id");
  for (const Applied& entry : server.log) follow(counterOrder, counter.receive(entry));
  // The counter's order was decided first, so none of the six entries may rename it.
  EXPECT_EQ(counterOrder, fromCounter[0].action.at("id"));

  const std::string bytes = sharedBytesOf(server.authority->snapshot());
  for (const DeviceSync* device : {&counter, &phone}) {
    expectEachOnItsOwnOrder(device->confirmed(), "a device's confirmed business");
    expectEachOnItsOwnOrder(*device->current(), "a device's screens");
    EXPECT_TRUE(sharedStateBytes(device->confirmed(), device->confirmedIds()) == bytes);
    // Nothing is pending on either device by now, so current must match the server as closely as
    // confirmed does.
    EXPECT_TRUE(sharedStateBytes(*device->current(), device->confirmedIds()) == bytes);
  }
}

// The parameter is restartBetween; the names tell the two runs apart in the test output.
INSTANTIATE_TEST_SUITE_P(Sync, TwoNewOrdersWithOneIdTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ServerRebuiltBetween" : "ServerKeptRunning"; });

// A device that knew of the move when it dispatched names the order by its own id, and
// the id it asked for is the other device's order again.
TEST(MovedOrderTest, APushDispatchedAfterTheMoveIsTakenAsItNamesIt) {
  Server server;
  const char* create = R"({"type":"CREATE_ORDER","id":"o100","clientName":"Joshi","title":"K","valuePaise":5,"due":1})";
  server.decide(1, push(1, create));
  server.decide(2, push(1, create));
  // The second create is seq 2, which is the move the pushes below are measured against.
  const Id given = server.log[1].action.at("id");
  const auto line = [](const char* id, const char* text) {
    return Json{{"type", "SEND_MESSAGE"}, {"orderId", id}, {"kind", "text"}, {"text", text}};
  };
  // The last field is the seq the device held at dispatch. With 1 it had not yet heard of its
  // create at seq 2, so o100 still meant its own order. With 2 it had, so o100 means the
  // counter's.
  server.decide(2, Push{2, line("o100", "before"), 1});
  server.decide(2, Push{3, line("o100", "after"), 2});
  // Seq 0 is older than the move, but the move belongs to device 2, so a push from device 1 is not
  // redirected.
  server.decide(1, Push{2, line("o100", "the counter's"), 0});
  EXPECT_EQ(server.log[2].action.at("orderId"), given);
  EXPECT_EQ(server.log[3].action.at("orderId"), "o100");
  EXPECT_EQ(server.log[4].action.at("orderId"), "o100") << "another device's pushes are its own";
}

TEST(MovedOrderTest, OnlyTheServerSaysWhichIdADeviceAskedFor) {
  Server server;
  // The device puts an askedId of its own into the create. If the server kept it, the next push,
  // which names o2 with seq 0, would be sent to the new order instead of o2.
  server.decide(2, push(1, R"({"type":"CREATE_ORDER","id":"o100","askedId":"o2","clientName":"J","title":"K","valuePaise":5,"due":1})"));
  EXPECT_FALSE(server.log[0].action.contains(kAskedIdField));
  server.decide(2, push(2, R"({"type":"MOVE_STAGE","orderId":"o2","toStageId":"ready"})", 0));
  EXPECT_EQ(server.log[1].action.at("orderId"), "o2");
}

TEST(MovedOrderTest, UndoingTheCreateForgetsItsMove) {
  Server server;
  const char* create = R"({"type":"CREATE_ORDER","id":"o100","clientName":"Joshi","title":"K","valuePaise":5,"due":1})";
  server.decide(1, push(1, create));
  server.decide(2, push(1, create));
  server.authority->undo();
  // Undo takes back the last entry, device 2's create, and the log kept here has to drop it too.
  // After that o100 can only mean the order that remains, even for a push with seq 0.
  server.log.pop_back();
  server.decide(2, push(2, R"({"type":"MOVE_STAGE","orderId":"o100","toStageId":"ready"})", 0));
  EXPECT_EQ(server.log.back().action.at("orderId"), "o100");
}

TEST(MovedOrderTest, APushOlderThanTheStateTheServerLoadedIsRefusedWhenItNamesAnOrder) {
  BusinessAuthority authority(keptSample("kulfi"), 40);
  // The authority starts at seq 40 and the push was dispatched at 39, so the server cannot tell
  // whether o2 was renamed before its state was saved. It refuses rather than change an order the
  // device may not have meant.
  const auto old = authority.decide("owner", 2, push(5, R"({"type":"MOVE_STAGE","orderId":"o2","toStageId":"ready"})", 39), kNow);
  ASSERT_TRUE(std::holds_alternative<Refused>(old));
  // rfind from position 0 returns 0 only if the text starts with these words. A refusal without
  // text becomes "" and fails the check.
  EXPECT_EQ(std::get<Refused>(old).text.value_or("").rfind("This was done on this device before it last heard", 0), 0u);
  // A refusal takes no seq.
  EXPECT_EQ(authority.seq(), 40);
  // Just as old, but it names no order, so no move could change its meaning.
  EXPECT_TRUE(std::holds_alternative<Applied>(
      authority.decide("owner", 2, push(6, R"({"type":"SEND_CHANNEL","teamId":"kitchen","text":"hi"})", 39), kNow)));
  // The same move is taken when dispatched at seq 40: holding exactly the loaded state is recent
  // enough.
  EXPECT_TRUE(std::holds_alternative<Applied>(
      authority.decide("owner", 2, push(7, R"({"type":"MOVE_STAGE","orderId":"o2","toStageId":"ready"})", 40), kNow)));
}

// A server that loaded the business from a snapshot reads back, from its log, the moves
// made before it: a push dispatched before the snapshot names its order as meant.
TEST(MovedOrderTest, APushOlderThanTheStateTheServerLoadedNamesItsOrderOnceTheMovesBeforeItAreRecalled) {
  Server before;
  const char* create = R"({"type":"CREATE_ORDER","id":"o100","clientName":"Joshi","title":"K","valuePaise":5,"due":1})";
  before.decide(1, push(1, create));
  before.decide(2, push(1, create));
  const Id given = before.log[1].action.at("id");
  ASSERT_NE(given, "o100");

  BusinessAuthority loaded(std::get<KeptBusiness>(loadSnapshot(before.authority->snapshot())), 2);
  // Has to come before the pushes are decided. The snapshot alone does not tell the authority of
  // the move at seq 2, and a push with seq 0 that names an order would be refused as in the test
  // above.
  loaded.recallMoves(before.log);
  const auto old = loaded.decide("owner", 2, push(2, R"({"type":"MOVE_STAGE","orderId":"o100","toStageId":"ready"})", 0), kNow);
  // Refused is read for its text only when the assertion fails.
  ASSERT_TRUE(std::holds_alternative<Applied>(old)) << std::get<Refused>(old).text.value_or("");
  EXPECT_EQ(std::get<Applied>(old).action.at("orderId"), given);
  // Equally old and naming the same id, but device 1's order kept o100, so the recalled move must
  // not touch it.
  const auto others = loaded.decide("owner", 1, push(2, R"({"type":"MOVE_STAGE","orderId":"o100","toStageId":"making"})", 0), kNow);
  ASSERT_TRUE(std::holds_alternative<Applied>(others));
  EXPECT_EQ(std::get<Applied>(others).action.at("orderId"), "o100") << "the device whose order kept its id";
}

struct FieldCase {
  const char* action;
  const char* moved;  // the action once o1 became o2 and o2 became o3
};

class OrderFieldsTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(OrderFieldsTest, MovesOnlyTheFieldsThatNameAnOrder) {
  // The moves form a chain on purpose. They apply as one step: o1 ends as o2 and not as o3, as the
  // first two cases show.
  const std::map<Id, Id> moves{{"o1", "o2"}, {"o2", "o3"}};
  // Compares parsed JSON, so the order of the keys does not matter.
  EXPECT_EQ(withOrdersMoved(Json::parse(GetParam().action), moves), Json::parse(GetParam().moved));
}

// An orderId is rewritten only in action types that act on an order, so SEND_CHANNEL keeps its
// stray one. The same text in toStageId, reason, text or id stays, as these name something else
// or, in CREATE_ORDER, the new order itself. A missing, null or numeric orderId and an id without
// a move, such as o9, pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Sync, OrderFieldsTest,
    ::testing::Values(
        FieldCase{R"({"type":"MOVE_STAGE","orderId":"o1","toStageId":"o1"})", R"({"type":"MOVE_STAGE","orderId":"o2","toStageId":"o1"})"},
        FieldCase{R"({"type":"CANCEL_ORDER","orderId":"o2","reason":"o1"})", R"({"type":"CANCEL_ORDER","orderId":"o3","reason":"o1"})"},
        FieldCase{R"({"type":"MARK_BILLED","orderId":"o1"})", R"({"type":"MARK_BILLED","orderId":"o2"})"},
        FieldCase{R"({"type":"RECORD_PAYMENT","orderId":"o1","amountPaise":5,"method":"UPI"})",
                  R"({"type":"RECORD_PAYMENT","orderId":"o2","amountPaise":5,"method":"UPI"})"},
        FieldCase{R"({"type":"SETTLE","orderId":"o1"})", R"({"type":"SETTLE","orderId":"o2"})"},
        FieldCase{R"({"type":"SEND_MESSAGE","orderId":"o1","kind":"text","text":"o1"})",
                  R"({"type":"SEND_MESSAGE","orderId":"o2","kind":"text","text":"o1"})"},
        FieldCase{R"({"type":"ADD_REQUEST","text":"Ice","orderId":"o1"})", R"({"type":"ADD_REQUEST","text":"Ice","orderId":"o2"})"},
        FieldCase{R"({"type":"ADD_REQUEST","text":"Ice"})", R"({"type":"ADD_REQUEST","text":"Ice"})"},
        FieldCase{R"({"type":"ADD_REQUEST","text":"Ice","orderId":null})", R"({"type":"ADD_REQUEST","text":"Ice","orderId":null})"},
        FieldCase{R"({"type":"MOVE_STAGE","orderId":"o9","toStageId":"ready"})", R"({"type":"MOVE_STAGE","orderId":"o9","toStageId":"ready"})"},
        FieldCase{R"({"type":"CREATE_ORDER","id":"o1","clientName":"o1"})", R"({"type":"CREATE_ORDER","id":"o1","clientName":"o1"})"},
        FieldCase{R"({"type":"RESOLVE_REQUEST","id":"o1","approve":true})", R"({"type":"RESOLVE_REQUEST","id":"o1","approve":true})"},
        FieldCase{R"({"type":"SEND_CHANNEL","teamId":"o1","text":"o1","orderId":"o1"})",
                  R"({"type":"SEND_CHANNEL","teamId":"o1","text":"o1","orderId":"o1"})"},
        FieldCase{R"({"type":"SETTLE","orderId":7})", R"({"type":"SETTLE","orderId":7})"}));

}  // namespace
}  // namespace ondaro::sync
