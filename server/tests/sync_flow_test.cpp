// A business worked on by its people's devices through the server the fixture started.
#include <gtest/gtest.h>

#include <random>

#include "arbitrary/random_actions.h"
#include "keep/snapshot.h"
#include "raw_socket.h"
#include "sync/device_sync.h"
#include "test_server.h"

namespace ondaro::server::testing {
namespace {

using device::Json;

// Several tests share this action, and it relies on the kulfi sample having an order o2 that can
// move to the stage making.
const Json kMoveO2ToMaking{{"type", "MOVE_STAGE"}, {"orderId", "o2"}, {"toStageId", "making"},
                           {"reason", nullptr}, {"paymentsChoice", nullptr}};

// Two dispatched actions must end as exactly two entries and seq 2, so Suresh's joining adds none
// of its own. The next test differs there, because Imran was still pending and his join is itself
// an entry.
TEST(SyncFlowTest, AMemberJoinsWithACodeAndSeesWhatTheOwnerDoesAndTheOwnerWhatTheMemberDoes) {
  TestServer server;
  Fleet fleet(server.url());
  fleet.startBusiness("kulfi", {"m-suresh"});
  device::Device& owner = fleet[0];
  device::Device& kitchen = fleet[1];
  EXPECT_EQ(fleet.loop().call([&] { return kitchen.sync()->person(); }), "m-suresh");
  EXPECT_EQ(fleet.loop().call([&] { return kitchen.sync()->device(); }), 2);

  // Both actions go out within one call on the loop, so neither device can hear of the other's
  // action before it has done its own.
  fleet.loop().call([&] {
    owner.dispatch({{"type", "SEND_MESSAGE"}, {"orderId", "o2"}, {"kind", "text"}, {"text", "Sangeet is on Friday"}});
    kitchen.dispatch(kMoveO2ToMaking);
  });
  ASSERT_TRUE(fleet.waitIdle());
  EXPECT_EQ(fleet.loop().call([&] { return owner.sync()->seq(); }), 2);
  EXPECT_EQ(fleet.loop().call([&] { return owner.sharedBytes(); }), fleet.loop().call([&] { return kitchen.sharedBytes(); }));
  // Two devices could agree with each other and still both be wrong, so one of them is also held
  // against the state replayed from the database.
  EXPECT_EQ(fleet.loop().call([&] { return kitchen.sharedBytes(); }), storedSharedBytes(server.db(), fleet.business()));
  EXPECT_EQ(server.entries(fleet.business()), 2);
}

// Imran is invited to kulfi but not yet joined: signing in with his code is joining, and
// he can work at once, with nobody marking him joined by hand.
TEST(SyncFlowTest, AnInvitedMemberWhoSignsInWithTheirCodeHasJoined) {
  TestServer server;
  Fleet fleet(server.url());
  fleet.startBusiness("kulfi", {"m-imran"});
  device::Device& owner = fleet[0];
  device::Device& rider = fleet[1];
  ASSERT_TRUE(fleet.waitIdle());
  // A member who is absent from the list counts as pending, so a device that doesn't know Imran at
  // all can't pass for one that saw him join. It reads the confirmed state, not the device's own
  // unconfirmed view.
  const auto pendingOn = [&](device::Device& device) {
    return fleet.loop().call([&] {
      for (const Member& member : device.sync()->confirmed().members) {
        if (member.id == "m-imran") return member.pending;
      }
      return true;
    });
  };
  EXPECT_FALSE(pendingOn(rider));
  ASSERT_TRUE(fleet.waitUntil([&] { return !pendingOn(owner); })) << "the owner's device never heard that Imran joined";

  fleet.loop().call([&] { rider.dispatch({{"type", "SEND_CHANNEL"}, {"teamId", "delivery"}, {"text", "Scooter ready"}}); });
  ASSERT_TRUE(fleet.waitIdle());
  EXPECT_EQ(server.entries(fleet.business()), 2) << "the join and Imran's message";
  EXPECT_EQ(fleet.loop().call([&] { return owner.sharedBytes(); }), storedSharedBytes(server.db(), fleet.business()));
  EXPECT_EQ(fleet.loop().call([&] { return rider.sharedBytes(); }), storedSharedBytes(server.db(), fleet.business()));
}

TEST(SyncFlowTest, ADeviceBackFromOfflineCatchesUpAndSendsWhatItDidMeanwhile) {
  TestServer server;
  Fleet fleet(server.url());
  fleet.startBusiness("kulfi", {"m-suresh"});
  device::Device& owner = fleet[0];
  device::Device& kitchen = fleet[1];
  // The kitchen goes offline before either device acts, so its move can only wait in its pending
  // list and the owner's message can't reach it.
  fleet.loop().call([&] { kitchen.setOffline(true); });
  fleet.loop().call([&] {
    owner.dispatch({{"type", "SEND_MESSAGE"}, {"orderId", "o1"}, {"kind", "text"}, {"text", "Extra kesar"}});
    kitchen.dispatch(kMoveO2ToMaking);
  });
  // waitIdle would not do here: it wants every device at the same seq, and the kitchen stays
  // behind the owner for as long as it is away.
  ASSERT_TRUE(fleet.waitUntil([&] { return owner.idle(); }));
  EXPECT_EQ(fleet.loop().call([&] { return kitchen.sync()->pending().size(); }), 1u);
  fleet.loop().call([&] { kitchen.setOffline(false); });
  ASSERT_TRUE(fleet.waitIdle());
  // One for the owner's message and one for the kitchen's own move: the kitchen has caught up and
  // its waiting action was accepted too.
  EXPECT_EQ(fleet.loop().call([&] { return kitchen.sync()->seq(); }), 2);
  EXPECT_EQ(fleet.loop().call([&] { return owner.sharedBytes(); }), fleet.loop().call([&] { return kitchen.sharedBytes(); }));
}

TEST(SyncFlowTest, TwoOrdersCreatedAtOnceOnTwoDevicesStayTwoAndEachDeviceKeepsTheOneItMade) {
  TestServer server;
  Fleet fleet(server.url());
  fleet.startBusiness("kulfi", {});
  device::Device& counter = fleet[0];
  const std::string code = fleet.invite("owner");
  device::Device& second = fleet.add();
  fleet.loop().call([&] { second.join(code); });
  // The owner's device is 0, so the second device's events are at index 1. It must be welcomed
  // before it can dispatch on the business.
  ASSERT_FALSE(fleet.waitEvent(1, "welcome").is_null());

  // The id is null, so neither device names the order it creates. The due time is in milliseconds:
  // GLib's microseconds divided by 1000, plus one day.
  auto order = [](const std::string& title) {
    return Json{{"type", "CREATE_ORDER"}, {"id", nullptr}, {"clientName", "Joshi caterers"}, {"title", title},
                {"valuePaise", 120000}, {"due", g_get_real_time() / 1000 + kMsPerDay}};
  };
  fleet.loop().call([&] {
    counter.dispatch(order("From the counter"));
    second.dispatch(order("From the second device"));
  });
  ASSERT_TRUE(fleet.waitIdle());
  // The titles are copied out inside the call, so the test can count them afterwards without
  // touching the device's state. A count of 0 would mean a lost order, and 2 one applied twice.
  const auto titles = fleet.loop().call([&] {
    std::vector<std::string> found;
    for (const auto& o : counter.sync()->confirmed().orders) found.push_back(o.title);
    return found;
  });
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "From the counter"), 1);
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "From the second device"), 1);
  EXPECT_EQ(fleet.loop().call([&] { return counter.sharedBytes(); }), fleet.loop().call([&] { return second.sharedBytes(); }));
}

// Speaks the protocol over a raw socket with the owner's own session, so the server's answer can
// be examined field by field before any device has acted on it.
TEST(SyncFlowTest, AHelloTheServerCannotContinueFromGetsTheSnapshotAndWhatTheServerDecidedOfTheDevice) {
  TestServer server;
  Fleet fleet(server.url());
  fleet.startBusiness("kulfi", {});
  fleet.loop().call([&] { fleet[0].dispatch(kMoveO2ToMaking); });
  ASSERT_TRUE(fleet.waitIdle());
  const auto [business, session] =
      fleet.loop().call([&] { return std::make_pair(fleet[0].business(), fleet[0].session()); });
  RawSocket raw(fleet.loop(), server.url());
  // The log holds one entry, so a client claiming to be at seq 99 is ahead of it and no run of
  // entries could bring it up to date.
  raw.send(sync::Hello{business, session, 99});
  const auto messages = raw.received(1);
  ASSERT_FALSE(messages.empty());
  const auto* welcome = std::get_if<sync::Welcome>(&messages.front());
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(welcome->seq, 1);
  ASSERT_TRUE(welcome->snapshot.has_value());
  // The device sent one action and the server has decided it, so the answer says 1. No new session
  // comes back, because the hello brought a valid one.
  EXPECT_EQ(welcome->decided, std::optional<std::int64_t>(1));
  EXPECT_FALSE(welcome->session.has_value());
  auto kept = loadSnapshot(*welcome->snapshot);
  ASSERT_TRUE(std::holds_alternative<KeptBusiness>(kept));
  const auto& whole = std::get<KeptBusiness>(kept);
  // The snapshot is loaded and reduced to shared bytes the way storedSharedBytes does it, so the
  // states are compared and not the snapshots' text.
  EXPECT_EQ(sync::sharedStateBytes(whole.state, whole.ids), storedSharedBytes(server.db(), business));
}

// Actions drawn at random for each device from what it shows, dispatched in a random
// order across the devices, some of them while a device is away. A member removed or
// the business reset would end the sessions the test goes on with, so those are left
// out here (the security tests end sessions on purpose).
class RandomDay {
 public:
  // One seed feeds both the choice of device and the actions. A rerun repeats the draws but not
  // the whole day, since the clock and what each device has heard by then also shape the actions.
  RandomDay(Fleet& fleet, std::uint64_t seed) : fleet_(fleet), rng_(seed), actions_(seed, g_get_real_time() / 1000, Json::object()) {}

  // Drawing and dispatching happen in one call on the loop, so the state an action was drawn from
  // can't change before it is dispatched. A skipped action still uses up its turn, so 2000 turns
  // may dispatch fewer than 2000 actions.
  void dispatch(std::size_t device) {
    fleet_.loop().call([&] {
      device::Device& d = fleet_[device];
      const auto& current = *d.sync()->current();
      Json action = actions_.next(current, d.sync()->confirmedIds());
      const auto type = action.find("type");
      if (type != action.end() && (*type == "RESET" || *type == "MEMBER_DELETE")) return;
      d.dispatch(action);
    });
  }
  // The distribution includes both ends, so a count of 3 gives 0, 1 or 2. The count must be at
  // least 1, as 0 - 1 wraps round to the largest size_t.
  std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng_); }

 private:
  Fleet& fleet_;
  std::mt19937_64 rng_;
  arbitrary::RandomActions actions_;
};

// Call it only once the fleet is idle: the stored bytes are read once and every device is held
// against them, including the late one, whose joining must therefore leave the shared state as it
// was.
void expectConverged(Fleet& fleet, TestServer& server) {
  const std::string stored = storedSharedBytes(server.db(), fleet.business());
  for (std::size_t i = 0; i < fleet.size(); ++i) {
    EXPECT_EQ(fleet.loop().call([&] { return fleet[i].sharedBytes(); }), stored) << "device " << i;
  }
  // And a device joining now starts from the server's state in memory.
  const std::string code = fleet.invite("owner");
  // Taken before add(), when the size is still the index the new device will get.
  const std::size_t index = fleet.size();
  device::Device& late = fleet.add();
  fleet.loop().call([&] { late.join(code); });
  ASSERT_FALSE(fleet.waitEvent(index, "welcome").is_null());
  EXPECT_EQ(fleet.loop().call([&] { return late.sharedBytes(); }), stored);
}

TEST(SyncConvergenceTest, ThreeDevicesOfEveryRoleConvergeAfterTwoThousandRandomActions) {
  TestServer server;
  Fleet fleet(server.url());
  fleet.startBusiness("kulfi", {"m-suresh", "m-anjali"});
  RandomDay day(fleet, 20270104);
  for (int i = 0; i < 2000; ++i) {
    day.dispatch(day.pick(fleet.size()));
    // About one turn in 50 pauses, some 40 times in the run, which gives the devices time to hear
    // each other's actions between their own.
    if (day.pick(50) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(fleet.waitIdle(std::chrono::seconds(120)));
  // Agreement would prove little if nearly everything had been refused or skipped, so a fair
  // number of entries must have been stored.
  EXPECT_GT(server.entries(fleet.business()), 200);
  expectConverged(fleet, server);
}

TEST(SyncConvergenceTest, ADeviceOfflineForThreeHundredActionsConvergesAndHearsItsRefusals) {
  TestServer server;
  Fleet fleet(server.url());
  fleet.startBusiness("kulfi", {"m-suresh", "m-lata"});
  device::Device& owner = fleet[0];
  device::Device& away = fleet[1];
  RandomDay day(fleet, 300);

  fleet.loop().call([&] { away.setOffline(true); });
  fleet.loop().call([&] { away.dispatch(kMoveO2ToMaking); });
  // Read straight after the dispatch, while the move is still the last pending action. Its cid is
  // what identifies the refusal later.
  const std::int64_t conflicting = fleet.loop().call([&] { return away.sync()->pending().back().cid; });
  fleet.loop().call([&] {
    owner.dispatch({{"type", "CANCEL_ORDER"}, {"orderId", "o2"}, {"reason", "The sangeet is off"}, {"paymentsChoice", nullptr}});
  });
  for (int i = 0; i < 300; ++i) day.dispatch(day.pick(fleet.size()));
  // The owner's cancel must be settled before the away device returns, or the move might reach the
  // server first and be accepted. The away device is left out of the condition because it can't
  // finish offline.
  ASSERT_TRUE(fleet.waitUntil([&] { return owner.idle() && fleet[2].idle(); }));
  // More than the move alone: the random turns also fell on the away device, and those actions
  // queued behind it.
  EXPECT_GT(fleet.loop().call([&] { return away.sync()->pending().size(); }), 1u);

  fleet.loop().call([&] { away.setOffline(false); });
  ASSERT_TRUE(fleet.waitIdle(std::chrono::seconds(60)));
  bool toasted = false;
  for (const auto& e : fleet.events(1)) {
    if (e.value("event", "") == "refused" && e.value("cid", 0) == conflicting) toasted = e.contains("text");
  }
  EXPECT_TRUE(toasted) << "the move of the order cancelled meanwhile came back refused with its toast";
  expectConverged(fleet, server);
}

}  // namespace
}  // namespace ondaro::server::testing
