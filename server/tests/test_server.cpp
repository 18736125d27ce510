/*
 * Connects the tests to a server and database that are already running, and drives a group of
 * devices against them. What the server script wrote to its env file supplies the address, the
 * process id and the database connection, and it is read again after each restart made here.
 * Devices are created, used and destroyed on one loop, while the test's thread polls for events
 * and conditions with a time limit. The event lists are the state both sides touch, so a mutex
 * guards them. A stored business is rebuilt from its snapshot and log, to be compared with what
 * the devices hold.
 */
#include "test_server.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <glib.h>

#include "keep/snapshot.h"
#include "load/initial_state.h"
#include "log_store.h"
#include "sync/authority.h"
#include "sync/device_sync.h"

namespace ondaro::server::testing {

TestServer::TestServer() {
  const char* data = std::getenv("ONDARO_SERVER_DATA");
  if (!data) throw std::runtime_error("ONDARO_SERVER_DATA names no server folder: run these through ctest");
  data_ = data;
  reload();
}

// Replaces the database connection as well as the values, so a reference taken from db() must not
// be kept across startServer or restartDatabase.
void TestServer::reload() {
  std::ifstream env(data_ + "/env");
  if (!env) throw std::runtime_error("no env in " + data_ + ": the server was not started");
  values_.clear();
  std::string line;
  while (std::getline(env, line)) {
    // Splits at the first equals sign only, so a value may contain more of them: DB='host=x
    // port=1' gives the key DB and the value host=x port=1, without its quotes.
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string value = line.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') value = value.substr(1, value.size() - 2);
    values_[line.substr(0, equals)] = value;
  }
  // Set before the connection is opened, because libpq looks up the password file from the
  // environment when it connects.
  setenv("PGPASSFILE", values_.at("PGPASSFILE").c_str(), 1);
  db_ = std::make_unique<Pg>(values_.at("DB"));
}

std::int64_t TestServer::entries(const std::string& business) {
  return db().exec("SELECT count(*) FROM entries WHERE business = $1", {PgParam::text(business)}).number(0, 0);
}

// The command goes in unquoted so that it can carry options of its own, as startServer's does. Any
// non-zero exit status throws.
void TestServer::script(const std::string& command) {
  const std::string line = "bash " ONDARO_SOURCE_DIR "/scripts/server.sh " + command + " --data '" + data_ + "' >/dev/null";
  if (std::system(line.c_str()) != 0) throw std::runtime_error("scripts/server.sh " + command + " failed");
}

void TestServer::killServer() {
  const int pid = std::stoi(values_.at("SERVER_PID"));
  ::kill(pid, SIGKILL);
  // Signal 0 delivers nothing and only tells whether the process still exists. The wait lasts at
  // most 100 times 20 ms, about two seconds.
  for (int i = 0; i < 100 && ::kill(pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void TestServer::startServer() {
  script("start --server " ONDARO_SERVER_BIN);
  reload();
}

void TestServer::restartDatabase() {
  script("restart-db");
  reload();
}

std::string sampleSnapshot(const std::string& name) {
  std::ifstream file(std::string(ONDARO_DEMOS_DIR) + "/" + name + ".json");
  std::stringstream text;
  text << file.rdbuf();
  auto state = loadDatasetText(text.str(), Timestamp(g_get_real_time() / 1000));
  if (auto* why = std::get_if<std::string>(&state)) throw std::runtime_error(*why);
  return saveSnapshot(std::get<AppState>(state), IdCounter());
}

// With a snapshot at seq 3 and entries 4 and 5, the authority starts at 3 and replays both. An
// entry that won't replay throws with the reason.
std::string storedSharedBytes(Pg& db, const std::string& business) {
  auto stored = loadBusiness(db, business);
  if (!stored) throw std::runtime_error("no business " + business + " in the database");
  auto kept = loadSnapshot(stored->snapshot);
  sync::BusinessAuthority authority(std::move(std::get<KeptBusiness>(kept)), stored->snapshotSeq);
  for (const auto& entry : stored->entries) {
    if (auto why = authority.replay(entry)) throw std::runtime_error("replaying the log: " + *why);
  }
  auto again = loadSnapshot(authority.snapshot());
  const auto& whole = std::get<KeptBusiness>(again);
  return sync::sharedStateBytes(whole.state, whole.ids);
}

// Members are destroyed in reverse order, so events_ and mutex_ would go before devices_, whose
// callbacks use both. Clearing the devices here, on their loop, comes first.
Fleet::~Fleet() {
  loop_.call([this] { devices_.clear(); });
}

device::Device& Fleet::add() {
  return loop_.call([this]() -> device::Device& {
    const std::size_t index = devices_.size();
    {
      // The event list exists before the device does, so its first event has a place to go. The
      // callback keeps an index because a reference into events_ would break when the vector
      // grows.
      std::lock_guard lock(mutex_);
      events_.emplace_back();
    }
    devices_.push_back(std::make_unique<device::Device>(loop_.context(), url_, [this, index](const device::Json& e) {
      std::lock_guard lock(mutex_);
      events_[index].push_back(e);
    }));
    return *devices_.back();
  });
}

std::vector<device::Json> Fleet::events(std::size_t device) {
  std::lock_guard lock(mutex_);
  return events_.at(device);
}

// Gives a null Json when the time runs out, which callers must check. The lock is dropped before
// each sleep so the loop can add events meanwhile.
device::Json Fleet::waitEvent(std::size_t device, const std::string& kind, std::size_t from,
                              std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    {
      std::lock_guard lock(mutex_);
      const auto& heard = events_.at(device);
      for (std::size_t i = from; i < heard.size(); ++i) {
        if (heard[i].value("event", "") == kind) return heard[i];
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return device::Json();
}

bool Fleet::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    if (loop_.call(condition)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Idle alone isn't enough, as a device with nothing to send may not have heard the others' entries
// yet. Devices at seq 4, 4 and 3 are not done; the starting -1 spares the first device the
// comparison.
bool Fleet::waitIdle(std::chrono::milliseconds timeout) {
  return waitUntil(
      [this] {
        std::int64_t seq = -1;
        for (const auto& device : devices_) {
          if (!device->idle()) return false;
          if (seq >= 0 && device->sync()->seq() != seq) return false;
          seq = device->sync()->seq();
        }
        return true;
      },
      timeout);
}

// Needs an empty fleet, because the owner's events are looked for at index 0 and invite() always
// asks device 0.
void Fleet::startBusiness(const std::string& sample, const std::vector<std::string>& members) {
  device::Device& owner = add();
  const std::string snapshot = sampleSnapshot(sample);
  loop_.call([&] { owner.create(snapshot); });
  const auto created = waitEvent(0, "created");
  if (created.is_null()) throw std::runtime_error("the business was not created");
  business_ = created["business"].get<std::string>();
  for (const std::string& member : members) {
    const std::string code = invite(member);
    const std::size_t index = devices_.size();
    device::Device& joining = add();
    loop_.call([&] { joining.join(code); });
    if (waitEvent(index, "welcome").is_null()) throw std::runtime_error(member + " could not join");
  }
}

std::string Fleet::invite(const std::string& person) {
  // Counted before asking, so an earlier invited event, with somebody else's code, isn't taken for
  // the answer.
  const std::size_t from = events(0).size();
  loop_.call([&] { devices_[0]->invite(person); });
  const auto invited = waitEvent(0, "invited", from);
  if (invited.is_null()) throw std::runtime_error("no invite came for " + person);
  return invited["code"].get<std::string>();
}

}  // namespace ondaro::server::testing
