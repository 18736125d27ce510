// The server killed, PostgreSQL restarted, and PostgreSQL refusing writes, in the middle
// of devices' work: nothing confirmed is lost, nothing is applied twice, and the devices
// come back by themselves.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>

#include "test_server.h"

namespace ondaro::server::testing {
namespace {

using device::Json;

// Sends bursts of messages from a fleet of devices while the server or the database fails, then
// compares what the devices heard with what was stored. The burst runs on its own thread, so the
// test thread can watch the owner's device advance and strike in the middle. Each test then waits
// for the fleet to become idle, because the final checks compare every device with the database
// and would fail on one still catching up. The last test makes inserts fail through a trigger
// instead.
Json message(int i) {
  return {{"type", "SEND_MESSAGE"}, {"orderId", i % 2 ? "o1" : "o3"}, {"kind", "text"}, {"text", "note " + std::to_string(i)}};
}

// Every (device, cid) a device heard confirmed, and every seq it applied.
struct Heard {
  std::set<std::pair<std::int64_t, std::int64_t>> confirmed;
  // A vector, so that a repeated, missing or misplaced seq stays visible; a set would hide it.
  std::vector<std::int64_t> seqs;
};

Heard heard(Fleet& fleet, std::size_t device) {
  Heard h;
  const std::int64_t self = fleet.loop().call([&] { return fleet[device].sync()->device(); });
  for (const auto& e : fleet.events(device)) {
    if (e.value("event", "") != "applied") continue;
    h.seqs.push_back(e["seq"].get<std::int64_t>());
    // Applied events also arrive for other devices' work, so only those bearing this device's own
    // number count as confirmations.
    if (e["device"] == self) h.confirmed.emplace(self, e["cid"].get<std::int64_t>());
  }
  return h;
}

// Needs an idle fleet. The check on entries goes one way, from confirmed to stored; the callers
// compare the total number of entries themselves.
void expectNothingLostNorTwice(Fleet& fleet, TestServer& server) {
  std::set<std::pair<std::int64_t, std::int64_t>> stored;
  const auto rows = server.db().exec("SELECT device, cid FROM entries WHERE business = $1", {PgParam::text(fleet.business())});
  for (int row = 0; row < rows.rows(); ++row) stored.emplace(rows.number(row, 0), rows.number(row, 1));
  for (std::size_t i = 0; i < fleet.size(); ++i) {
    const Heard h = heard(fleet, i);
    for (const auto& confirmed : h.confirmed) {
      EXPECT_TRUE(stored.count(confirmed)) << "device " << confirmed.first << " cid " << confirmed.second << " was confirmed and is lost";
    }
    // Each seq applied once, in order, none skipped.
    for (std::size_t k = 0; k < h.seqs.size(); ++k) EXPECT_EQ(h.seqs[k], static_cast<std::int64_t>(k + 1)) << "device " << i;
  }
  // Right seqs do not prove equal state, so each device's shared bytes must also match the stored
  // ones.
  const std::string bytes = storedSharedBytes(server.db(), fleet.business());
  for (std::size_t i = 0; i < fleet.size(); ++i) EXPECT_EQ(fleet.loop().call([&] { return fleet[i].sharedBytes(); }), bytes);
}

// The total for the whole fleet, not for each device, so it is also the number of entries expected
// afterwards.
constexpr int kBurst = 400;

// The devices send a burst; `fault` strikes once the server has confirmed a quarter of it.
// Gives the seq the owner's device held when it struck.
std::int64_t burstWith(Fleet& fleet, const std::function<void()>& fault) {
  std::thread work([&] {
    for (int i = 0; i < kBurst; ++i) {
      // Devices take turns: with two of them, device 0 sends the even notes, to o3, and device 1
      // the odd ones, to o1.
      fleet.loop().call([&] { fleet[static_cast<std::size_t>(i) % fleet.size()].dispatch(message(i)); });
      // Stretches the burst over at least 400 ms, which leaves time for the fault to land inside
      // it.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  // 400 / 4, so the fault waits for seq 100 on the owner's device, whichever devices sent those
  // entries.
  fleet.waitUntil([&] { return fleet[0].sync()->seq() >= kBurst / 4; });
  const std::int64_t struckAt = fleet.loop().call([&] { return fleet[0].sync()->seq(); });
  fault();
  work.join();
  return struckAt;
}

TEST(SyncFaultsTest, TheServerKilledMidBurstLosesNothingConfirmedAndDevicesComeBackByThemselves) {
  TestServer server;
  Fleet fleet(server.url());
  fleet.startBusiness("kulfi", {"m-suresh"});
  const std::int64_t struckAt = burstWith(fleet, [&] {
    server.killServer();
    server.startServer();
  });
  EXPECT_LT(struckAt, kBurst) << "the server was killed after the burst, not in it";
  ASSERT_TRUE(fleet.waitIdle(std::chrono::seconds(60)));
  // Fewer than 400 would mean a lost message, more a message stored twice.
  EXPECT_EQ(server.entries(fleet.business()), kBurst);
  expectNothingLostNorTwice(fleet, server);
}

TEST(SyncFaultsTest, PostgresRestartedMidBurstLosesNothingAndAppliesNothingTwice) {
  TestServer server;
  Fleet fleet(server.url());
  fleet.startBusiness("kulfi", {"m-suresh"});
  const std::int64_t struckAt = burstWith(fleet, [&] { server.restartDatabase(); });
  EXPECT_LT(struckAt, kBurst) << "PostgreSQL was restarted after the burst, not in it";
  ASSERT_TRUE(fleet.waitIdle(std::chrono::seconds(60)));
  EXPECT_EQ(server.entries(fleet.business()), kBurst);
  expectNothingLostNorTwice(fleet, server);
}

TEST(SyncFaultsTest, AWriteThePostgresRefusesIsNeverConfirmedAndGoesThroughOnceItCanBeStored) {
  TestServer server;
  Fleet fleet(server.url());
  fleet.startBusiness("kulfi", {});
  server.db().exec(
      "CREATE OR REPLACE FUNCTION ondaro_test_disk_full() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'could not extend file: No space left on device' USING ERRCODE = '53100'; END $$");
  server.db().exec("CREATE TRIGGER disk_full BEFORE INSERT ON entries FOR EACH ROW EXECUTE FUNCTION ondaro_test_disk_full()");
  fleet.loop().call([&] { fleet[0].dispatch(message(1)); });
  const auto closed = fleet.waitEvent(0, "closed");
  // Read while the trigger still refuses inserts; once it is dropped, the device may resend and
  // empty its pending list.
  const bool stillWaiting = fleet.loop().call([&] { return fleet[0].sync()->pending().size() == 1; });
  // Dropped before the first ASSERT, which would leave the test early with the trigger still in
  // place.
  server.db().exec("DROP TRIGGER disk_full ON entries");
  ASSERT_FALSE(closed.is_null());
  EXPECT_EQ(closed["code"], 1011);
  EXPECT_TRUE(stillWaiting);
  EXPECT_TRUE(heard(fleet, 0).confirmed.empty());
  ASSERT_TRUE(fleet.waitIdle(std::chrono::seconds(30)));
  EXPECT_EQ(server.entries(fleet.business()), 1);
  expectNothingLostNorTwice(fleet, server);
}

}  // namespace
}  // namespace ondaro::server::testing
