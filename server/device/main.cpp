// ondaro-device: a headless signed-in device driven by JSON lines on standard input,
// printing JSON lines of what happens. For tests and scripts: its session is never kept.
//
//   ondaro-device ws://127.0.0.1:8787/sync
//   {"create": {"snapshotFile": "kulfi.snapshot"}}   or {"create": {"datasetFile": "demos/kulfi.json"}}
//   {"join": "K7QF-2MXP-9D4A"}
//   {"dispatch": {"type": "MOVE_STAGE", ...}}
//   {"offline": true}
//   {"invite": "m2"}   {"revoke": "m2"}
//   {"shared": true}   → {"shared": "<base64 of the confirmed state's shared bytes>"}
//   {"wait": "idle", "timeoutMs": 30000}   → {"idle": true, "seq": N} once nothing is waiting
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <glib.h>

#include "device.h"
#include "device_loop.h"
#include "keep/snapshot.h"
#include "load/initial_state.h"
#include "sync/base64.h"

namespace {

using ondaro::device::Json;

std::mutex printing;

void print(const Json& line) {
  std::lock_guard lock(printing);
  std::cout << line.dump() << std::endl;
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
      [&] { return std::make_unique<ondaro::device::Device>(loop.context(), argv[1], [](const Json& e) { print(e); }); });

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
    } else if (name == "join" && value.is_string()) {
      loop.call([&] { device->join(value.get<std::string>()); });
    } else if (name == "dispatch" && value.is_object()) {
      if (!loop.call([&] { return device->dispatch(value); })) print({{"error", "not signed in yet"}});
    } else if (name == "offline" && value.is_boolean()) {
      loop.call([&] { device->setOffline(value.get<bool>()); });
    } else if ((name == "invite" || name == "revoke") && value.is_string()) {
      loop.call([&] {
        if (name == "invite") device->invite(value.get<std::string>());
        else device->revoke(value.get<std::string>());
      });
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
