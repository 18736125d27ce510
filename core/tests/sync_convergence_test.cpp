#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <set>

#include "arbitrary/random_actions.h"
#include "load/initial_state.h"
#include "select/stages.h"
#include "setup/new_business.h"
#include "sync/authority.h"
#include "sync/device_sync.h"
#include "sync/order_fields.h"
#include "sync_fixture.h"

namespace ondaro::sync {
namespace {

using testing::Json;
using testing::kLoadedAt;
using testing::sharedBytesOf;

// One device on the far side of its connection: what it sent that has not reached the
// server yet, and what the server said that has not reached it.
struct Device {
  DeviceSync sync;
  bool online = true;
  std::deque<Push> outbox;
  std::deque<ServerMessage> inbox;
  std::vector<Push> sent;
  std::set<std::int64_t> heardRefused;
  // The id this device shows each of its new orders under, by cid, following `moved`.
  std::map<std::int64_t, Id> followed;
  // Its actions on one of its own new orders still waiting, by cid: the create's cid.
  std::map<std::int64_t, std::int64_t> onOwnNewOrder;
};

// The server's loop around its authority: resends recognised by the device's last
// decided cid, accepted entries kept as the log and fanned out, refusals to the sender.
struct Server {
  BusinessAuthority authority;
  std::vector<Applied> log;
  std::map<std::int64_t, std::int64_t> lastCid;
  std::map<std::pair<std::int64_t, std::int64_t>, Refused> refusals;

  void receive(std::vector<Device>& devices, std::size_t from, const Push& push, Timestamp now) {
    const std::int64_t device = devices[from].sync.device();
    if (push.cid <= lastCid[device]) {
      const auto refused = refusals.find({device, push.cid});
      if (refused != refusals.end()) devices[from].inbox.push_back(refused->second);
      return;
    }
    lastCid[device] = push.cid;
    auto decided = authority.decide(devices[from].sync.person(), device, push, now);
    if (auto* refused = std::get_if<Refused>(&decided)) {
      refusals.emplace(std::pair(device, push.cid), *refused);
      devices[from].inbox.push_back(*refused);
      return;
    }
    const Applied& entry = std::get<Applied>(decided);
    log.push_back(entry);
    for (Device& other : devices) {
      if (other.online) other.inbox.push_back(entry);
    }
  }
};

struct OfflineStretch {
  std::size_t device;
  int from;  // counted in actions dispatched by anyone
  int until;
};

// What a member's screens offer most: the next stage of an order the team does, a line
// on an order or in the team's channel, a request.
Json memberAction(const AppState& state, const Id& person, std::mt19937_64& rng) {
  const auto member = indexById(state.members, person);
  const Id team = member ? state.members[*member].teamId : Id();
  std::vector<Json> offered{{{"type", "SEND_CHANNEL"}, {"teamId", team}, {"text", "On it"}},
                            {{"type", "ADD_REQUEST"}, {"text", "Dry ice"}, {"amountPaise", 5000}}};
  const Team* own = teamById(state, team);
  for (const Order& order : state.orders) {
    const int at = stageIndex(state, order.stageId);
    const bool ours = own && std::find(own->stageIds.begin(), own->stageIds.end(), order.stageId) != own->stageIds.end();
    if (order.cancelled || !ours || at < 0 || static_cast<std::size_t>(at) + 1 >= state.stages.size()) continue;
    const Stage& next = state.stages[static_cast<std::size_t>(at) + 1];
    if (next.lock == StageLock::Billed) {
      offered.push_back({{"type", "MARK_BILLED"}, {"orderId", order.id}});
    } else if (next.lock == StageLock::Paid) {
      offered.push_back({{"type", "SETTLE"}, {"orderId", order.id}});
    } else {
      offered.push_back({{"type", "MOVE_STAGE"}, {"orderId", order.id}, {"toStageId", next.id}});
    }
    offered.push_back({{"type", "SEND_MESSAGE"}, {"orderId", order.id}, {"kind", "text"}, {"text", "Done"}});
  }
  return offered[std::uniform_int_distribution<std::size_t>(0, offered.size() - 1)(rng)];
}

// The newest of the device's new orders the server has not confirmed yet: its create's
// cid and the id the device shows it under.
std::optional<std::pair<std::int64_t, Id>> newestWaitingOrder(const Device& device) {
  const auto& pending = device.sync.pending();
  for (auto waiting = pending.rbegin(); waiting != pending.rend(); ++waiting) {
    const auto followed = device.followed.find(waiting->cid);
    if (followed != device.followed.end()) return std::pair(waiting->cid, followed->second);
  }
  return std::nullopt;
}

// What a device does at once with an order it has just taken: the next stage, a line in
// its thread, a request about it.
Json onNewOrder(const AppState& state, const Id& order, std::mt19937_64& rng) {
  std::vector<Json> offered{{{"type", "SEND_MESSAGE"}, {"orderId", order}, {"kind", "text"}, {"text", "Packed"}},
                            {{"type", "ADD_REQUEST"}, {"text", "Extra box"}, {"orderId", order}}};
  const auto index = indexById(state.orders, order);
  if (index) {
    const int at = stageIndex(state, state.orders[*index].stageId);
    if (at >= 0 && static_cast<std::size_t>(at) + 1 < state.stages.size()) {
      const Stage& next = state.stages[static_cast<std::size_t>(at) + 1];
      if (next.lock != StageLock::Billed && next.lock != StageLock::Paid) {
        offered.push_back({{"type", "MOVE_STAGE"}, {"orderId", order}, {"toStageId", next.id}});
      }
    }
  }
  return offered[std::uniform_int_distribution<std::size_t>(0, offered.size() - 1)(rng)];
}

// The moves apply all at once: one order may take the id another leaves.
void follow(Device& device, const std::vector<std::pair<Id, Id>>& moved) {
  const std::map<Id, Id> to(moved.begin(), moved.end());
  for (auto& [cid, id] : device.followed) {
    if (const auto move = to.find(id); move != to.end()) id = move->second;
  }
}

std::string typeOf(const Json& action) {
  const auto type = action.find("type");
  return type != action.end() && type->is_string() ? type->get<std::string>() : std::string();
}

void deliver(Device& device, const ServerMessage& message) {
  if (const auto* applied = std::get_if<Applied>(&message)) {
    follow(device, device.sync.receive(*applied).moved);
  } else if (const auto* refused = std::get_if<Refused>(&message)) {
    const auto received = device.sync.receive(*refused);
    if (received.changed) device.heardRefused.insert(refused->cid);
    follow(device, received.moved);
  }
}

// The connection comes back: hello with the newest seq held, every entry after it,
// then every action still waiting, in cid order.
void reconnect(Device& device, const Server& server) {
  device.online = true;
  device.inbox.clear();
  for (const Applied& entry : server.log) {
    if (entry.seq > device.sync.seq()) device.inbox.push_back(entry);
  }
  device.outbox.clear();
  for (const PendingAction& pending : device.sync.pending()) device.outbox.push_back(Push{pending.cid, pending.action, pending.seq});
}

class SyncConvergenceTest : public ::testing::Test {
 protected:
  // Actions accepted on a device's new order that got another id, over the test's days.
  std::size_t movedOrdersWorkedOn_ = 0;

  // A scripted day: random actions from every person's device, random deliveries, the
  // given devices offline for a stretch; then everything delivered.
  void runDay(const KeptBusiness& start, const std::vector<Id>& people, std::uint64_t seed, int actions,
              const std::vector<OfflineStretch>& offline) {
    Server server{BusinessAuthority(start, 0), {}, {}, {}};
    std::vector<Device> devices;
    for (std::size_t i = 0; i < people.size(); ++i) {
      devices.push_back(Device{DeviceSync(start, 0, people[i], static_cast<std::int64_t>(i + 1), {}, 1), true, {}, {}, {}, {}, {}});
    }
    arbitrary::RandomActions random(seed, kLoadedAt, Json::object());
    std::mt19937_64 rng(seed);
    auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    Timestamp clock(kLoadedAt + kMsPerHour);

    int dispatched = 0;
    auto inFlight = [&] {
      for (const Device& device : devices) {
        if (device.online && (!device.outbox.empty() || !device.inbox.empty())) return true;
      }
      return false;
    };
    while (dispatched < actions || inFlight()) {
      for (const OfflineStretch& stretch : offline) {
        Device& device = devices[stretch.device];
        if (dispatched == stretch.from && device.online) {
          // What was on its way when the line dropped: some reached the server.
          const std::size_t reached = below(device.outbox.size() + 1);
          for (std::size_t i = 0; i < reached; ++i) server.receive(devices, stretch.device, device.outbox[i], clock);
          device.online = false;
          device.inbox.clear();
          device.outbox.clear();
        }
        if (dispatched >= stretch.until && !device.online) reconnect(device, server);
      }
      // Now and then two actions share a millisecond.
      clock = Timestamp(clock.ms() + static_cast<std::int64_t>(below(2)));
      const std::size_t step = below(10);
      const std::size_t d = below(devices.size());
      Device& device = devices[d];
      if (step < 3 && dispatched < actions) {
        const AppState& state = *device.sync.current();
        const bool member = device.sync.person() != kOwnerViewer;
        const auto waiting = newestWaitingOrder(device);
        const bool onWaiting = waiting && below(3) == 0;
        const Json action = onWaiting                    ? onNewOrder(state, waiting->second, rng)
                            : member && below(2) == 0 ? memberAction(state, device.sync.person(), rng)
                                                      : random.next(state, device.sync.confirmedIds());
        const auto result = device.sync.dispatch(action, clock);
        if (result.push) {
          if (typeOf(result.push->action) == "CREATE_ORDER") device.followed[result.push->cid] = result.push->action.at("id");
          if (onWaiting) device.onOwnNewOrder[result.push->cid] = waiting->first;
          device.sent.push_back(*result.push);
          device.outbox.push_back(*result.push);
        }
        ++dispatched;
      } else if (step < 7 && device.online && !device.outbox.empty()) {
        const Push push = device.outbox.front();
        device.outbox.pop_front();
        server.receive(devices, d, push, clock);
      } else if (device.online && !device.inbox.empty()) {
        const ServerMessage message = device.inbox.front();
        device.inbox.pop_front();
        deliver(device, message);
      }
    }

    const std::string serverSnapshot = server.authority.snapshot();
    const std::string serverBytes = sharedBytesOf(serverSnapshot);
    std::size_t sent = 0;
    for (const Device& device : devices) {
      const std::string who = device.sync.person();
      EXPECT_TRUE(device.sync.pending().empty()) << who << " still waits for " << device.sync.pending().size();
      EXPECT_TRUE(sharedStateBytes(device.sync.confirmed(), device.sync.confirmedIds()) == serverBytes)
          << who << "'s confirmed business is not the server's";
      EXPECT_TRUE(sharedStateBytes(*device.sync.current(), device.sync.confirmedIds()) == serverBytes)
          << who << "'s screens show another business than the server's";
      EXPECT_EQ(device.sync.seq(), server.authority.seq()) << who;
      sent += device.sent.size();
    }
    for (const auto& [key, refusal] : server.refusals) {
      const Device& sender = devices[static_cast<std::size_t>(key.first - 1)];
      EXPECT_TRUE(sender.heardRefused.count(key.second)) << "device " << key.first << " never heard cid " << key.second << " refused";
    }
    // Each device ends on the orders it made, whatever ids they took on the way.
    std::size_t created = 0;
    std::set<Id> madeOrders;
    for (const Applied& entry : server.log) {
      if (typeOf(entry.action) != "CREATE_ORDER") continue;
      const Device& maker = devices[static_cast<std::size_t>(entry.device - 1)];
      const auto followed = maker.followed.find(entry.cid);
      ASSERT_NE(followed, maker.followed.end());
      EXPECT_EQ(followed->second, entry.action.at("id").get<std::string>()) << "device " << entry.device << " lost its order";
      madeOrders.insert(followed->second);
      ++created;
    }
    EXPECT_EQ(madeOrders.size(), created) << "two new orders ended as one";
    // A device's work on its new order ends on that order, whatever id it took after.
    std::size_t onMovedOrders = 0;
    std::map<std::pair<std::int64_t, std::int64_t>, const Applied*> byCid;
    for (const Applied& entry : server.log) byCid[{entry.device, entry.cid}] = &entry;
    for (const Applied& entry : server.log) {
      if (entry.device < 1) continue;
      const Device& maker = devices[static_cast<std::size_t>(entry.device - 1)];
      const auto aimed = maker.onOwnNewOrder.find(entry.cid);
      if (aimed == maker.onOwnNewOrder.end()) continue;
      const auto create = byCid.find({entry.device, aimed->second});
      if (create == byCid.end()) continue;
      EXPECT_EQ(entry.action.at("orderId"), create->second->action.at("id"))
          << "device " << entry.device << "'s cid " << entry.cid << " landed on another order";
      if (create->second->action.contains(kAskedIdField)) ++onMovedOrders;
    }
    movedOrdersWorkedOn_ += onMovedOrders;
    // Every push decided once: accepted or refused.
    EXPECT_EQ(server.log.size() + server.refusals.size(), sent);
    // A day in which little was accepted or nothing refused would prove little.
    EXPECT_GT(server.log.size(), static_cast<std::size_t>(actions) / 5);
    EXPECT_FALSE(server.refusals.empty());

    // Everything again, as after a reconnect: nothing is applied twice.
    const std::int64_t seq = server.authority.seq();
    for (std::size_t d = 0; d < devices.size(); ++d) {
      for (const Push& push : devices[d].sent) server.receive(devices, d, push, clock);
      for (const Applied& entry : server.log) EXPECT_FALSE(devices[d].sync.receive(entry).changed);
      devices[d].inbox.clear();
    }
    EXPECT_EQ(server.authority.seq(), seq);
    EXPECT_TRUE(server.authority.snapshot() == serverSnapshot);
    for (const Device& device : devices) {
      EXPECT_TRUE(sharedStateBytes(device.sync.confirmed(), device.sync.confirmedIds()) == serverBytes);
    }
  }
};

const std::vector<OfflineStretch> kOfflineStretches{{1, 400, 700}, {2, 1100, 1250}, {0, 1500, 1600}};

TEST_F(SyncConvergenceTest, KulfisOwnerAndTwoMembersEndOnOneBusiness) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    runDay(testing::keptSample("kulfi"), {"owner", "m-suresh", "m-ravi"}, seed, 2000, kOfflineStretches);
  }
}

// The owner at the counter and on the phone: both take orders, often in one millisecond.
TEST_F(SyncConvergenceTest, TheOwnersTwoDevicesTakingOrdersAtOnceEndOnOneBusiness) {
  for (std::uint64_t seed : {5u, 6u}) {
    SCOPED_TRACE(seed);
    runDay(testing::keptSample("kulfi"), {"owner", "m-suresh", "m-ravi", "owner"}, seed, 2000, kOfflineStretches);
  }
  // Work on a new order that had to take another id is what this day is for.
  EXPECT_GT(movedOrdersWorkedOn_, 0u);
}

TEST_F(SyncConvergenceTest, ANewBusinessAndItsFirstPeopleEndOnOneBusiness) {
  const NewBusinessFields fields{"Chai Adda", "Indore", "Asha", "kulfi"};
  StatePtr state = reducing::loadState(Json::parse(newBusinessDatasetText(fields)));
  IdCounter ids;
  Context ctx{Timestamp(kLoadedAt), ids};
  for (const char* action : {R"({"type":"MEMBER_ADD","name":"Bilal","teamId":"kitchen"})",
                             R"({"type":"MEMBER_ADD","name":"Chitra","teamId":"delivery"})"}) {
    state = reduce(state, *decodeAction(Json::parse(action)), ctx);
  }
  // The first orders of the day, some already with the kitchen.
  for (int i = 0; i < 8; ++i) {
    state = reduce(state, CreateOrder{std::nullopt, "Client " + std::to_string(i % 3), "Chai urns", 50'000, Timestamp(kLoadedAt)}, ctx);
    if (i % 2 == 0) state = reduce(state, MoveStage{state->orders.front().id, "confirmed", {}, {}, {}}, ctx);
  }
  std::vector<Id> people{"owner"};
  for (const Member& member : state->members) {
    state = reduce(state, MemberJoin{member.id}, ctx);
    people.push_back(member.id);
  }
  ASSERT_EQ(people.size(), 3u);
  auto start = loadSnapshot(saveSnapshot(*state, ids));
  runDay(std::get<KeptBusiness>(std::move(start)), people, 11, 2000, kOfflineStretches);
}

}  // namespace
}  // namespace ondaro::sync
