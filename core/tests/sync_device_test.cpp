/*
 * Runs a device's copy of a business against the server's, both in one process and without a
 * network. An action goes through dispatch, which changes the device's current state at once and
 * may return a push; the authority's decide turns that push into an Applied or Refused; receive
 * takes the answer back into the device. The confirmed state follows the server's entries alone,
 * while current also holds the actions still pending. Devices and authorities start from the same
 * sample at seq 0, so their ids and bytes can be compared. That comparison goes through
 * sharedStateBytes, which leaves out what belongs to one device.
 */
#include <gtest/gtest.h>

#include "keep/open_kept.h"
#include "sync/authority.h"
#include "sync/device_sync.h"
#include "sync_fixture.h"

namespace ondaro::sync {
namespace {

using testing::Json;
using testing::keptSample;
using testing::kLoadedAt;
using testing::sharedBytesOf;

// One fixed hour after the sample was loaded, so that runs do not depend on the clock.
const Timestamp kNow(kLoadedAt + kMsPerHour);

// Starts at seq 0 with nothing pending and 1 as the next cid. Tests below count on this: the first
// push is cid 1, and an authority built at seq 0 from the same sample hands out entries the device
// can take in order.
DeviceSync deviceOf(const char* person, std::int64_t device) {
  return DeviceSync(keptSample("kulfi"), 0, person, device, {}, 1);
}

// Keeps the order of state.toasts, so back() is the toast added last.
std::vector<std::string> toastTexts(const AppState& state) {
  std::vector<std::string> texts;
  for (const Toast& toast : state.toasts) texts.push_back(toast.text);
  return texts;
}

// An action dispatched on a signed-in device, whether it goes to the server, and the
// toast it leaves on the device (empty: none).
struct DispatchCase {
  const char* person;
  const char* action;
  bool pushed;
  // Compared as a std::string with the last toast's text, so a case without a toast needs "" and
  // not a null pointer.
  const char* toast;
};

// A window keeps the dataset as loaded apart under a name of its own; a headless device
// carries its text. Both hold the same business.
TEST(SharedStateBytesTest, LeaveOutHowTheDatasetAsLoadedIsHeld) {
  const KeptBusiness carried = keptSample("kulfi");
  AppState named = carried.state;
  // Only the way the loaded dataset is held differs from the carried state; everything else is a
  // copy.
  named.raw = std::make_shared<const DatasetAsLoaded>(DatasetAsLoaded::keptApartAs("a125ca706d493617339e287f586385b4"));
  EXPECT_TRUE(sharedStateBytes(named, carried.ids) == sharedStateBytes(carried.state, carried.ids));
  // One added space must change the bytes. Without this half, a function returning the same bytes
  // for every state would pass.
  named.business.name += " ";
  EXPECT_FALSE(sharedStateBytes(named, carried.ids) == sharedStateBytes(carried.state, carried.ids));
}

class DeviceDispatchTest : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(DeviceDispatchTest, SendsOnlyWhatTheBusinessShares) {
  const DispatchCase& c = GetParam();
  DeviceSync device = deviceOf(c.person, 2);
  // Taken before the dispatch, so that the check for unpushed actions compares against the
  // untouched state.
  const std::string shared = sharedStateBytes(*device.current(), device.confirmedIds());
  const auto dispatched = device.dispatch(Json::parse(c.action), kNow);
  EXPECT_EQ(dispatched.push.has_value(), c.pushed) << c.action;
  // A pushed action waits in pending until the server answers; one that stays on the device must
  // not be queued.
  EXPECT_EQ(device.pending().size(), c.pushed ? 1u : 0u);
  const auto toasts = toastTexts(*device.current());
  EXPECT_EQ(toasts.empty() ? "" : toasts.back(), c.toast) << c.action;
  // A pushed action is left out here because it rightly changes current before the server has
  // confirmed it.
  if (!c.pushed) {
    EXPECT_TRUE(sharedStateBytes(*device.current(), device.confirmedIds()) == shared)
        << c.action << " changed what the business shares without telling the server";
  }
  // Holds for the SET_VIEWER cases too: asking to be someone else leaves the signed-in person as
  // the viewer.
  EXPECT_EQ(device.current()->viewer, c.person);
}

// The unpushed cases fall into three kinds: actions that concern this device alone (SET_SEEN,
// SET_VIEWER to oneself), actions turned down with a toast, and actions that end silently because
// the order or the type is unknown. The last case shows that a push and a toast can come from the
// same dispatch.
INSTANTIATE_TEST_SUITE_P(
    Kulfi, DeviceDispatchTest,
    ::testing::Values(
        DispatchCase{"m-suresh", R"({"type":"MOVE_STAGE","orderId":"o1","toStageId":"ready"})", true, ""},
        DispatchCase{"m-suresh", R"({"type":"SEND_CHANNEL","teamId":"kitchen","text":"hi"})", true, ""},
        DispatchCase{"m-suresh", R"({"type":"SET_SEEN","key":"o:o1"})", false, ""},
        DispatchCase{"m-suresh", R"({"type":"SET_VIEWER","id":"m-suresh"})", false, ""},
        DispatchCase{"m-suresh", R"({"type":"SET_VIEWER","id":"owner"})", false, "You're signed in as Suresh on this device."},
        DispatchCase{"owner", R"({"type":"SET_VIEWER","id":"m-ravi"})", false, "You're signed in as Meera on this device."},
        DispatchCase{"owner", R"({"type":"RESET","json":{}})", false, "Can't start over — this business is shared with its people."},
        DispatchCase{"m-suresh", R"({"type":"RECORD_PAYMENT","orderId":"o4","amountPaise":100,"method":"UPI"})", false,
                     "Only the owner can record payments."},
        DispatchCase{"owner", R"({"type":"STAGE_DELETE","id":"making"})", false,
                     "Can't delete — orders are in this stage. Move them first."},
        DispatchCase{"owner", R"({"type":"MOVE_STAGE","orderId":"gone","toStageId":"ready"})", false, ""},
        DispatchCase{"owner", R"({"type":"NOT_AN_ACTION"})", false, ""},
        DispatchCase{"owner", R"({"type":"CREATE_ORDER","clientName":"Joshi","title":"T","valuePaise":5,"due":1})", true,
                     "Order MKH·101 created"}));

TEST(DeviceSyncTest, ANewOrdersPushCarriesTheIdItGotHere) {
  DeviceSync device = deviceOf("owner", 1);
  const auto first = device.dispatch(
      Json::parse(R"({"type":"CREATE_ORDER","clientName":"New client","title":"T","valuePaise":5,"due":1})"), kNow);
  ASSERT_TRUE(first.push.has_value());
  EXPECT_EQ(first.push->cid, 1);
  // A new order goes to the front of the list. Its id is written into the pushed action, though
  // the dispatched JSON had none, so the server learns which id the device is already showing.
  EXPECT_EQ(first.push->action.at("id"), device.current()->orders.front().id);
  const auto second = device.dispatch(Json::parse(R"({"type":"TEAM_ADD","name":"Packing"})"), kNow);
  ASSERT_TRUE(second.push.has_value());
  EXPECT_EQ(second.push->cid, 2);
  // Two pushes used cids 1 and 2, so the next is 3.
  EXPECT_EQ(device.nextCid(), 3);

  // The server makes the same ids from the same pushes: nothing moves.
  BusinessAuthority authority(keptSample("kulfi"), 0);
  // Decided in cid order, on the same starting state. With no other device in between, the ids the
  // device chose are still free, and moved stays empty.
  for (const Push& push : {*first.push, *second.push}) {
    const auto decided = authority.decide("owner", 1, push, kNow);
    ASSERT_TRUE(std::holds_alternative<Applied>(decided));
    const auto received = device.receive(std::get<Applied>(decided));
    EXPECT_TRUE(received.moved.empty());
  }
  EXPECT_TRUE(device.pending().empty());
  EXPECT_TRUE(sharedStateBytes(device.confirmed(), device.confirmedIds()) == sharedBytesOf(authority.snapshot()));
  // TEAM_ADD was dispatched without an id, so this checks that the team the server made has the
  // same id on the device.
  EXPECT_TRUE(indexById(device.current()->teams, authority.state().teams.back().id).has_value());
}

TEST(DeviceSyncTest, ARefusalDropsTheActionAndShowsItsToastOnce) {
  DeviceSync device = deviceOf("m-suresh", 2);
  // Two actions wait from here, the move as cid 1 and the message as cid 2, so that refusing the
  // first can be seen to leave the second alone.
  const auto move = device.dispatch(Json::parse(R"({"type":"MOVE_STAGE","orderId":"o1","toStageId":"ready"})"), kNow);
  const auto message =
      device.dispatch(Json::parse(R"({"type":"SEND_CHANNEL","teamId":"kitchen","text":"Ready soon"})"), kNow);
  ASSERT_TRUE(move.push && message.push);
  // The move shows on the device before any answer has come.
  EXPECT_EQ(device.current()->orders[*indexById(device.current()->orders, "o1")].stageId, "ready");

  const auto refused = device.receive(Refused{move.push->cid, std::string("Someone cancelled that order first.")});
  EXPECT_TRUE(refused.changed);
  // Order o1 returns from "ready" to "making": current is the confirmed state with what still
  // waits on top, and the refused move no longer waits.
  EXPECT_EQ(device.current()->orders[*indexById(device.current()->orders, "o1")].stageId, "making");
  EXPECT_EQ(toastTexts(*device.current()), std::vector<std::string>{"Someone cancelled that order first."});
  ASSERT_EQ(device.pending().size(), 1u);
  EXPECT_EQ(device.pending().front().cid, message.push->cid);

  // Others' entries rebuild current without showing a toast again.
  Applied other{1, "owner", 1, 1, kNow, Json::parse(R"({"type":"SEND_CHANNEL","teamId":"kitchen","text":"ok"})")};
  device.receive(other);
  EXPECT_EQ(toastTexts(*device.current()), std::vector<std::string>{"Someone cancelled that order first."});
  // The owner's "ok" is confirmed and this device's message still waits, so the waiting one is
  // applied after it and stays last.
  EXPECT_EQ(device.current()->channels[0].messages.back().text, "Ready soon");
  // An entry seen before, or a refusal of nothing pending, changes nothing.
  EXPECT_FALSE(device.receive(other).changed);
  EXPECT_FALSE(device.receive(Refused{move.push->cid, std::string("again")}).changed);
  // Only the owner's entry moved seq, from 0 to 1. Neither the refusals nor the repeated entry
  // counts.
  EXPECT_EQ(device.seq(), 1);
}

TEST(DeviceSyncTest, TwoOrdersMadeAtOnceOnTwoDevicesStayTwoAndEachDeviceKeepsItsOwn) {
  BusinessAuthority authority(keptSample("kulfi"), 0);
  DeviceSync owner = deviceOf("owner", 1);
  DeviceSync counter = deviceOf("owner", 3);
  // The %s is not formatted: the lambda below replaces the whole title in the parsed JSON.
  const char* create = R"({"type":"CREATE_ORDER","clientName":"Joshi Caterers","title":"%s","valuePaise":5,"due":1})";
  auto action = [&](const char* title) {
    Json json = Json::parse(create);
    json["title"] = title;
    return json;
  };
  const auto mine = owner.dispatch(action("Mine"), kNow);
  const auto theirs = counter.dispatch(action("Theirs"), kNow);
  ASSERT_TRUE(mine.push && theirs.push);
  const Id shownMine = mine.push->action.at("id");
  const Id shownTheirs = theirs.push->action.at("id");
  // The clash this test needs: both devices count on from the same sample, so each picks the same
  // id without knowing of the other.
  EXPECT_EQ(shownMine, shownTheirs);

  const Applied first = std::get<Applied>(authority.decide("owner", 1, *mine.push, kNow));
  const Applied second = std::get<Applied>(authority.decide("owner", 3, *theirs.push, kNow));
  const Id keptTheirs = second.action.at("id");
  ASSERT_NE(keptTheirs, shownTheirs);

  // The later device hears of the first order while its own waits: its own moves aside.
  const auto heard = counter.receive(first);
  ASSERT_EQ(heard.moved.size(), 1u);
  EXPECT_EQ(heard.moved[0].first, shownTheirs);
  // The device picks this id itself while its create still waits. The server has the last word, so
  // it may change once more.
  const Id interim = heard.moved[0].second;
  const auto confirmed = counter.receive(second);
  // If the device had already picked the id the server gave, the confirming entry moves nothing
  // and the interim id stands. Otherwise that entry carries the second move. Both ways must end at
  // keptTheirs.
  const Id finalId = confirmed.moved.empty() ? interim : confirmed.moved[0].second;
  EXPECT_EQ(finalId, keptTheirs);
  // The first order decided keeps the id it asked for, so its own device has nothing to rename.
  EXPECT_TRUE(owner.receive(first).moved.empty());
  owner.receive(second);

  for (const DeviceSync* device : {&owner, &counter}) {
    EXPECT_TRUE(sharedStateBytes(device->confirmed(), device->confirmedIds()) == sharedBytesOf(authority.snapshot()));
    EXPECT_EQ(device->current()->orders.size(), authority.state().orders.size());
  }
  const auto& orders = counter.current()->orders;
  // The shared id now belongs to "Mine" on the counter's device as well, and "Theirs" is found
  // under the id the server gave it.
  EXPECT_EQ(orders[*indexById(orders, keptTheirs)].title, "Theirs");
  EXPECT_EQ(orders[*indexById(orders, shownMine)].title, "Mine");
}

TEST(DeviceSyncTest, AfterASnapshotTheDecidedActionsAreNoLongerWaitedFor) {
  DeviceSync device = deviceOf("owner", 1);
  for (const char* text : {"one", "two", "three"}) {
    Json action{{"type", "SEND_CHANNEL"}, {"teamId", "kitchen"}, {"text", text}};
    ASSERT_TRUE(device.dispatch(action, kNow).push.has_value());
  }
  BusinessAuthority authority(keptSample("kulfi"), 0);
  for (std::int64_t cid = 1; cid <= 2; ++cid) {
    // The device's cids start at 1 and pending is in dispatch order, so cid 1 is pending()[0]. The
    // device is not told of these two decisions; it learns of them through the snapshot alone.
    ASSERT_TRUE(std::holds_alternative<Applied>(authority.decide("owner", 1, Push{cid, device.pending()[cid - 1].action}, kNow)));
  }
  auto restart = loadSnapshot(authority.snapshot());
  // The last argument is the highest of this device's cids that the snapshot already covers. Cids
  // 1 and 2 are dropped and cid 3 stays; keeping the first two would show "one" and "two" twice.
  ASSERT_TRUE(device.restart(std::get<KeptBusiness>(std::move(restart)), authority.seq(), 2));
  ASSERT_EQ(device.pending().size(), 1u);
  EXPECT_EQ(device.pending().front().cid, 3);
  EXPECT_EQ(device.seq(), 2);
  EXPECT_EQ(device.current()->channels[0].messages.back().text, "three");
  // The server holds "one" and "two"; the device adds the waiting "three", hence exactly one more.
  EXPECT_EQ(device.current()->channels[0].messages.size(), authority.state().channels[0].messages.size() + 1);
}

TEST(DeviceSyncTest, TheKeptSnapshotHoldsTheConfirmedStateWithThisDevicesSeenMarks) {
  DeviceSync device = deviceOf("m-suresh", 2);
  // One action stays on the device and the next waits for the server, so the snapshot has to treat
  // them differently: the mark is kept, the message is not.
  device.dispatch(Json::parse(R"({"type":"SET_SEEN","key":"o:o1"})"), kNow);
  device.dispatch(Json::parse(R"({"type":"SEND_CHANNEL","teamId":"kitchen","text":"waiting"})"), kNow);
  auto kept = loadSnapshot(device.confirmedSnapshot());
  ASSERT_TRUE(std::holds_alternative<KeptBusiness>(kept));
  const AppState& state = std::get<KeptBusiness>(kept).state;
  EXPECT_EQ(state.viewer, "m-suresh");
  EXPECT_TRUE(state.seen.find("o:o1").has_value());
  // Equal to the confirmed count, so the waiting message did not slip into the snapshot.
  EXPECT_EQ(state.channels[0].messages.size(), device.confirmed().channels[0].messages.size());
  EXPECT_TRUE(state.toasts.empty());
}

// The owner moves an order into the kitchen's stage on the counter's device: the
// kitchen's tablet shows the ping, the rider's phone does not.
TEST(DeviceSyncTest, AnotherDevicesMoveIntoTheTeamsStagePingsTheTeamsDevices) {
  BusinessAuthority authority(keptSample("kulfi"), 0);
  DeviceSync owner = deviceOf("owner", 1);
  DeviceSync kitchen = deviceOf("m-lata", 2);
  DeviceSync delivery = deviceOf("m-ravi", 3);
  const auto moved = owner.dispatch(Json::parse(R"({"type":"MOVE_STAGE","orderId":"o6","toStageId":"confirmed"})"), kNow);
  ASSERT_TRUE(moved.push.has_value());
  const std::string ping = "Kitchen pinged — Paan kulfi — 150 pcs for a housewarming is ready for them";
  // The device that makes the move shows the ping at dispatch. Its own entry coming back later
  // must not add a second one.
  EXPECT_EQ(toastTexts(*owner.current()), std::vector<std::string>{ping});
  const Applied entry = std::get<Applied>(authority.decide("owner", 1, *moved.push, kNow));
  for (DeviceSync* device : {&owner, &kitchen, &delivery}) device->receive(entry);
  EXPECT_EQ(toastTexts(*owner.current()), std::vector<std::string>{ping});
  EXPECT_EQ(toastTexts(*kitchen.current()), std::vector<std::string>{ping});
  ASSERT_FALSE(kitchen.current()->toasts.empty());
  EXPECT_EQ(kitchen.current()->toasts.back().teamId, std::optional<Id>("kitchen"));
  EXPECT_TRUE(delivery.current()->toasts.empty());
  EXPECT_TRUE(sharedStateBytes(kitchen.confirmed(), kitchen.confirmedIds()) == sharedBytesOf(authority.snapshot()));
}

// The host keeps a connected business as its last snapshot and the confirmed entries
// after it: opened again, it is the server's business.
TEST(DeviceSyncTest, AJournalOfConfirmedEntriesOpensAsTheServersBusiness) {
  BusinessAuthority authority(keptSample("kulfi"), 0);
  // Taken before any push, so every change below has to come out of the journal.
  const std::string start = authority.snapshot();
  Json journal = Json::array();
  const std::pair<const char*, const char*> pushes[] = {
      {"owner", R"({"type":"CREATE_ORDER","clientName":"New client","title":"Falooda","valuePaise":90000,"due":1})"},
      {"m-suresh", R"({"type":"MOVE_STAGE","orderId":"o2","toStageId":"making"})"},
      {"m-lata", R"({"type":"ADD_REQUEST","text":"Dry ice","amountPaise":64000,"urgent":true,"orderId":"o1"})"},
      {"owner", R"({"type":"TEAM_ADD","name":"Packing"})"},
      {"m-ravi", R"({"type":"MARK_BILLED","orderId":"o8","billRef":"B-7"})"},
  };
  std::int64_t cid = 0;
  for (const auto& [person, action] : pushes) {
    // Each entry gets its own time, kLoadedAt plus 1 to 5 ms, so opening the journal has to use
    // the stored "at" values to reach the same bytes.
    auto decided = authority.decide(person, 1, Push{++cid, Json::parse(action)}, Timestamp(kLoadedAt + cid));
    ASSERT_TRUE(std::holds_alternative<Applied>(decided)) << action;
    const Applied& entry = std::get<Applied>(decided);
    // Stores the action from the server's entry and not the pushed text, so that what the server
    // settled, such as the new order's id, is what gets replayed.
    journal.push_back({{"action", entry.action}, {"at", entry.at.ms()}, {"by", entry.by}, {"seq", entry.seq}});
  }
  auto opened = openKept(start, journal.dump());
  // The other alternative is the error text, which is read only when the assertion fails.
  ASSERT_TRUE(std::holds_alternative<KeptBusiness>(opened)) << std::get<std::string>(opened);
  const KeptBusiness& kept = std::get<KeptBusiness>(opened);
  EXPECT_TRUE(sharedStateBytes(kept.state, kept.ids) == sharedBytesOf(authority.snapshot())) << "the kept business is not the server's";
}

}  // namespace
}  // namespace ondaro::sync
