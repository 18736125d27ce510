// ondaro-device: a headless signed-in device driven by JSON lines on standard input,
// printing JSON lines of what happens. For tests and scripts: its session is never kept.
//
//   ondaro-device ws://127.0.0.1:8787/sync
//   {"create": {"snapshotFile": "kulfi.snapshot"}}   or {"create": {"datasetFile": "demos/kulfi.json"}}
//   {"join": "K7QF-2MXP-9D4A"}            (each of these two answers before the next line is read)
//   {"dispatch": {"type": "MOVE_STAGE", ...}}   → {"dispatched": {"changed": true, "cid": 3}} (cid null: not sent)
//   {"offline": true}
//   {"invite": "m2"}   {"revoke": "m2"}       (each waits for the server's answer)
//   {"shared": true}   → {"shared": "<base64 of the confirmed state's shared bytes>"}
//   {"random": SEED}                      → {"random": <an action made from what it shows>}
//   {"wait": "idle"}   → {"idle": true, "seq": N} once nothing is waiting (within 30 s)
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <glib.h>

#include "arbitrary/random_actions.h"
#include "device.h"
#include "device_loop.h"
#include "keep/snapshot.h"
#include "load/initial_state.h"
#include "sync/base64.h"

namespace {

using ondaro::device::Json;

std::mutex printing;
// How many answers to an invite or a revoke came (or an end that means none will).
std::atomic<int> answers{0};

void print(const Json& line) {
  std::lock_guard lock(printing);
  std::cout << line.dump() << std::endl;
}

void heard(const Json& event) {
  const std::string kind = event.value("event", "");
  if (kind == "invited" || kind == "revoked" || kind == "closed") ++answers;
  print(event);
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The snapshot to create a business from, or why there is none.
std::variant<std::string, std::string> snapshotFor(const Json& create) {
  using Result = std::variant<std::string, std::string>;
  if (!create.is_object()) return Result(std::in_place_index<1>, "create takes {snapshotFile} or {datasetFile}");
  if (create.contains("snapshotFile") && create["snapshotFile"].is_string()) {
    auto bytes = readFile(create["snapshotFile"].get<std::string>());
    if (!bytes) return Result(std::in_place_index<1>, "cannot read " + create["snapshotFile"].get<std::string>());
    return Result(std::in_place_index<0>, *bytes);
  }
  if (create.contains("datasetFile") && create["datasetFile"].is_string()) {
    auto text = readFile(create["datasetFile"].get<std::string>());
    if (!text) return Result(std::in_place_index<1>, "cannot read " + create["datasetFile"].get<std::string>());
    auto state = ondaro::loadDatasetText(*text, ondaro::Timestamp(g_get_real_time() / 1000));
    if (auto* why = std::get_if<std::string>(&state)) return Result(std::in_place_index<1>, *why);
    return Result(std::in_place_index<0>, ondaro::saveSnapshot(std::get<ondaro::AppState>(state), ondaro::IdCounter()));
  }
  return Result(std::in_place_index<1>, "create takes {snapshotFile} or {datasetFile}");
}

// A create or join answers before the next command is read, so that a script can
// dispatch straight after it.
void waitSignedIn(ondaro::device::DeviceLoop& loop, ondaro::device::Device& device) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < until) {
    const auto [signedIn, ended] = loop.call([&] { return std::make_pair(device.signedIn(), device.ended()); });
    if (signedIn || ended) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  print({{"error", "not signed in after 30 s"}});
}

void waitIdle(ondaro::device::DeviceLoop& loop, ondaro::device::Device& device, std::int64_t timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < until) {
    const auto [idle, ended, seq] = loop.call([&] {
      return std::make_tuple(device.idle(), device.ended(), device.sync() ? device.sync()->seq() : 0);
    });
    if (idle) {
      print({{"idle", true}, {"seq", seq}});
      return;
    }
    if (ended) {
      print({{"idle", false}, {"reason", *ended}});
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  print({{"idle", false}, {"reason", "timed out"}});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ondaro-device ws://HOST:PORT/sync   (then JSON lines on standard input)\n");
    return 2;
  }
  ondaro::device::DeviceLoop loop;
  auto device = loop.call(
      [&] { return std::make_unique<ondaro::device::Device>(loop.context(), argv[1], &heard); });

  // Random actions made from what the device shows, for a test to hand to this device or
  // to another; never a reset or a removal, which would end the sessions it goes on with.
  std::optional<ondaro::arbitrary::RandomActions> randomActions;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const Json command = Json::parse(line, nullptr, false);
    if (!command.is_object() || command.size() != 1) {
      print({{"error", "each line is one JSON object with one command"}});
      continue;
    }
    const std::string name = command.begin().key();
    const Json& value = command.begin().value();
    if (name == "create") {
      auto snapshot = snapshotFor(value);
      if (snapshot.index() == 1) {
        print({{"error", std::get<1>(snapshot)}});
        continue;
      }
      loop.call([&] { device->create(std::move(std::get<0>(snapshot))); });
      waitSignedIn(loop, *device);
    } else if (name == "join" && value.is_string()) {
      loop.call([&] { device->join(value.get<std::string>()); });
      waitSignedIn(loop, *device);
    } else if (name == "dispatch" && value.is_object()) {
      const auto dispatched = loop.call([&] { return device->dispatch(value); });
      if (!dispatched) {
        print({{"error", "not signed in yet"}});
        continue;
      }
      // What the device did with it: changed what it shows, and the cid it was sent as.
      print({{"dispatched", {{"changed", dispatched->changed},
                             {"cid", dispatched->push ? Json(dispatched->push->cid) : Json()}}}});
    } else if (name == "offline" && value.is_boolean()) {
      loop.call([&] { device->setOffline(value.get<bool>()); });
    } else if ((name == "invite" || name == "revoke") && value.is_string()) {
      const int before = answers;
      const bool sent = loop.call([&] {
        if (!device->connected()) return false;
        if (name == "invite") device->invite(value.get<std::string>());
        else device->revoke(value.get<std::string>());
        return true;
      });
      if (!sent) {
        print({{"error", "not connected"}});
        continue;
      }
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (answers == before && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    } else if (name == "random" && value.is_number_unsigned()) {
      if (!randomActions) randomActions.emplace(value.get<std::uint64_t>(), g_get_real_time() / 1000, Json());
      const auto action = loop.call([&]() -> std::optional<Json> {
        if (!device->sync()) return std::nullopt;
        for (;;) {
          Json made = randomActions->next(*device->sync()->current(), device->sync()->confirmedIds());
          const auto type = made.find("type");
          if (type == made.end() || (*type != "RESET" && *type != "MEMBER_DELETE")) return made;
        }
      });
      if (action) print({{"random", *action}});
      else print({{"error", "not signed in yet"}});
    } else if (name == "shared") {
      print({{"shared", ondaro::sync::base64Encode(loop.call([&] { return device->sharedBytes(); }))}});
    } else if (name == "wait" && value == "idle") {
      waitIdle(loop, *device, 30'000);
    } else {
      print({{"error", "unknown command " + name}});
    }
  }
  loop.call([&] { device.reset(); });
  return 0;
}
