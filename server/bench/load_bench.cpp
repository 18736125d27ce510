// The load benchmark (not a test): businesses × devices on loopback, each device sending
// actions for a bounded time, either as fast as the server confirms them (a few in flight
// per device) or at a total rate. Prints actions per second, the median and p99 from send
// to confirmed, and the CPU and memory of the server and of PostgreSQL, read from /proc.
//
//   load_bench --env DIR/env [--businesses 20] [--devices 5] [--seconds 60] [--rate 0]
//              [--in-flight 4] [--max-actions 2000000]
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <glib.h>

#include "device.h"
#include "device_loop.h"
#include "keep/snapshot.h"
#include "load/initial_state.h"

namespace {

using ondaro::device::Device;
using ondaro::device::DeviceLoop;
using ondaro::device::Json;
using Clock = std::chrono::steady_clock;

// Defaults for options left out; env has none, and main stops with the usage text while it is
// empty. By default 20 × 5 = 100 devices share 2,000,000 actions, so one device may send up to
// 20,000.
struct Settings {
  std::string env;
  int businesses = 20;
  int devices = 5;
  double seconds = 60;
  double rate = 0;  // total actions per second; 0: as fast as confirmed
  // Used when rate is 0; a positive rate sends by the clock, however many actions are waiting.
  std::size_t inFlight = 4;
  std::int64_t maxActions = 2'000'000;
};

// Splits each line at its first '=', so a value may hold more of them. Lines without one are
// skipped, and a repeated name keeps its last value. A file that cannot be opened gives an empty
// map, which main reports as a missing SERVER_URL.
std::map<std::string, std::string> readEnv(const std::string& path) {
  std::map<std::string, std::string> values;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string value = line.substr(equals + 1);
    // A value in single quotes loses its first and last characters: 'abc' becomes abc.
    if (value.size() >= 2 && value.front() == '\'') value = value.substr(1, value.size() - 2);
    values[line.substr(0, equals)] = value;
  }
  return values;
}

// CPU seconds and memory of a set of processes, from /proc.
struct Usage {
  // User and system time since each process started, so the use during a run is the difference of
  // two readings.
  double cpuSeconds = 0;
  double memoryMiB = 0;  // proportional set size: shared memory counted once across them
};

// The process and its direct children, found by scanning /proc for a matching parent;
// grandchildren are left out. PostgreSQL serves each connection from a child process, so its main
// pid alone would miss most of the work. Without /proc the result is the given pid alone.
std::vector<int> withChildren(int pid) {
  std::vector<int> pids{pid};
  DIR* proc = opendir("/proc");
  if (!proc) return pids;
  while (dirent* entry = readdir(proc)) {
    // Names that are not numbers, such as "self", become 0 and are skipped.
    const int child = std::atoi(entry->d_name);
    if (child <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may hold spaces and parentheses itself, so
    // parsing starts after the last one: "12 (a) b) S 1" leaves "S 1", state S and parent 1.
    const auto close = text.rfind(')');
    // A process that ended since the directory was read gives an empty text and is passed over.
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    std::string state;
    int parent = 0;
    rest >> state >> parent;
    if (parent == pid) pids.push_back(child);
  }
  closedir(proc);
  return pids;
}

// Adds up the processes that can still be read; one that is gone adds nothing.
Usage usageOf(const std::vector<int>& pids) {
  Usage usage;
  // The kernel reports these times in clock ticks: at 100 a second, 250 ticks are 2.5 s.
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  for (int pid : pids) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    // The text after the name begins with field 3, so skipping fields 3 to 13 leaves user time
    // (14) and system time (15) next.
    for (int i = 3; i <= 13; ++i) rest >> field;
    double user = 0, system = 0;
    rest >> user >> system;
    usage.cpuSeconds += (user + system) / ticks;
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(smaps, line)) {
      // The figure is in kB, so "Pss: 2048 kB" adds 2 MiB. The colon keeps out longer names such
      // as Pss_Anon.
      if (line.rfind("Pss:", 0) == 0) usage.memoryMiB += std::stod(line.substr(4)) / 1024;
    }
  }
  return usage;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
  return values[index];
}

// One business: its devices on a loop of their own, so that the clients are not what
// holds the server back.
struct Business {
  // Declared before the devices, so that it is destroyed after them.
  std::unique_ptr<DeviceLoop> loop = std::make_unique<DeviceLoop>();
  // Entry i of devices, events, actions and sent belongs to the same device, so start adds to all
  // four in step.
  std::vector<std::unique_ptr<Device>> devices;
  std::vector<std::vector<Json>> events;
  std::vector<Json> actions;  // what each device sends, one it may do
  std::vector<std::int64_t> sent;
};

// Loads the demo dataset as of now, in milliseconds, and saves it in the form a device sends to
// create a business. If the load gives anything but an AppState, std::get throws and the run ends
// before a device connects.
std::string kulfiSnapshot() {
  std::ifstream file(std::string(ONDARO_DEMOS_DIR) + "/kulfi.json");
  std::stringstream text;
  text << file.rdbuf();
  auto state = ondaro::loadDatasetText(text.str(), ondaro::Timestamp(g_get_real_time() / 1000));
  return ondaro::saveSnapshot(std::get<ondaro::AppState>(state), ondaro::IdCounter());
}

// Checks the condition through loop.call, so device state is read on the thread that changes it,
// and sleeps on the calling thread between checks so the loop can go on. False means the time ran
// out.
bool waitFor(DeviceLoop& loop, const std::function<bool()>& condition, std::chrono::seconds timeout) {
  const auto until = Clock::now() + timeout;
  while (Clock::now() < until) {
    if (loop.call(condition)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The owner and four members, each sending what their screens offer: the owner a note on
// an order's thread, a member a line in the team's channel.
const std::vector<std::pair<std::string, Json>> kPeople{
    {"owner", {{"type", "SEND_MESSAGE"}, {"orderId", "o1"}, {"kind", "text"}, {"text", "Load"}}},
    {"m-suresh", {{"type", "SEND_CHANNEL"}, {"teamId", "kitchen"}, {"text", "Load"}}},
    {"m-lata", {{"type", "SEND_CHANNEL"}, {"teamId", "kitchen"}, {"text", "Load"}}},
    {"m-ravi", {{"type", "SEND_CHANNEL"}, {"teamId", "delivery"}, {"text", "Load"}}},
    {"m-anjali", {{"type", "SEND_CHANNEL"}, {"teamId", "accounts"}, {"text", "Load"}}},
};

// Device 0 creates the business; the others then join one after another, each with a code that
// device 0 asks for. People repeat after five: device 5 is the owner again, device 7 m-lata. Each
// wait has its own 20 seconds, and the first to run out makes the whole start fail.
bool start(Business& b, const std::string& url, const std::string& snapshot, int devices) {
  for (int i = 0; i < devices; ++i) {
    b.events.emplace_back();
    const auto& person = kPeople[static_cast<std::size_t>(i) % kPeople.size()];
    b.actions.push_back(person.second);
    b.sent.push_back(0);
    // The event callback outlives this pass of the loop, so it holds i by value. It holds b by
    // reference, which works because main sizes its vector once and never moves a Business.
    b.loop->call([&, i] {
      b.devices.push_back(std::make_unique<Device>(b.loop->context(), url, [&b, i](const Json& e) {
        const std::string kind = e.value("event", "");
        // Applied events are not kept; they arrive for each confirmed action and would pile up
        // through the run.
        if (kind == "invited" || kind == "closed" || kind == "error") b.events[static_cast<std::size_t>(i)].push_back(e);
      }));
    });
  }
  b.loop->call([&] { b.devices[0]->create(snapshot); });
  if (!waitFor(*b.loop, [&] { return b.devices[0]->signedIn(); }, std::chrono::seconds(20))) return false;
  for (int i = 1; i < devices; ++i) {
    const std::string person = kPeople[static_cast<std::size_t>(i) % kPeople.size()].first;
    // Counts the events before inviting, so that an older code is not taken for the new one: when
    // device 2 is invited, the code of device 1 is already in the list.
    const std::size_t heard = b.loop->call([&] { return b.events[0].size(); });
    b.loop->call([&] { b.devices[0]->invite(person); });
    std::string code;
    waitFor(*b.loop, [&] {
      for (std::size_t k = heard; k < b.events[0].size(); ++k) {
        if (b.events[0][k].value("event", "") == "invited") code = b.events[0][k]["code"];
      }
      return !code.empty();
    }, std::chrono::seconds(20));
    if (code.empty()) return false;
    b.loop->call([&] { b.devices[static_cast<std::size_t>(i)]->join(code); });
    if (!waitFor(*b.loop, [&] { return b.devices[static_cast<std::size_t>(i)]->signedIn(); }, std::chrono::seconds(20))) return false;
  }
  return true;
}

}  // namespace

// Sets up all businesses before the first reading, so the setup is not measured, then sends, waits
// for confirmations, reads again and prints. Returns 2 for unusable options or env, 1 when setup
// failed or some actions stayed unconfirmed, 0 otherwise.
int main(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--env") settings.env = value;
    else if (name == "--businesses") settings.businesses = std::stoi(value);
    else if (name == "--devices") settings.devices = std::stoi(value);
    else if (name == "--seconds") settings.seconds = std::stod(value);
    else if (name == "--rate") settings.rate = std::stod(value);
    else if (name == "--in-flight") settings.inFlight = static_cast<std::size_t>(std::stoi(value));
    else if (name == "--max-actions") settings.maxActions = std::stoll(value);
    else {
      std::fprintf(stderr, "unknown option %s\n", name.c_str());
      return 2;
    }
  }
  if (settings.env.empty() || settings.businesses < 1 || settings.devices < 1 || settings.seconds <= 0 ||
      settings.seconds > 600) {
    std::fprintf(stderr, "usage: load_bench --env DIR/env [--businesses N] [--devices N] [--seconds S ≤ 600] "
                         "[--rate TOTAL/s] [--in-flight N] [--max-actions N]\n");
    return 2;
  }
  const auto env = readEnv(settings.env);
  if (!env.count("SERVER_URL")) {
    std::fprintf(stderr, "%s holds no SERVER_URL: start a server with scripts/server.sh first\n", settings.env.c_str());
    return 2;
  }
  const std::string url = env.at("SERVER_URL");
  const std::string snapshot = kulfiSnapshot();

  std::vector<Business> businesses(static_cast<std::size_t>(settings.businesses));
  for (auto& b : businesses) {
    if (!start(b, url, snapshot, settings.devices)) {
      std::fprintf(stderr, "a business could not be set up on %s\n", url.c_str());
      return 1;
    }
  }
  const std::vector<int> serverPids{std::stoi(env.at("SERVER_PID"))};
  // Listed after setup, so database processes started by then and still running are included. Both
  // readings use this one list, which keeps their difference about the same processes.
  const std::vector<int> postgresPids = withChildren(std::stoi(env.at("PG_PID")));
  const Usage serverBefore = usageOf(serverPids);
  const Usage postgresBefore = usageOf(postgresPids);

  // A rate of 500 over 20 × 5 devices is 5 a second each. Rate 0 gives 0, which selects the
  // in-flight mode below.
  const double perDevice = settings.rate / (settings.businesses * settings.devices);
  // At least one each: a limit of 50 over 100 devices would otherwise round down to none.
  const std::int64_t maxPerDevice = std::max<std::int64_t>(1, settings.maxActions / (settings.businesses * settings.devices));
  const auto began = Clock::now();
  const auto until = began + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
  // Each business's loop tops its devices up every millisecond.
  std::atomic<bool> sending{true};
  for (auto& b : businesses) {
    b.loop->call([&] {
      GSource* tick = g_timeout_source_new(1);
      // GLib takes a plain function and a pointer, so the work travels as a std::function on the
      // heap; the last argument deletes it when the source is destroyed.
      g_source_set_callback(tick, [](gpointer data) -> gboolean {
        auto* work = static_cast<std::function<bool()>*>(data);
        return (*work)() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
      }, new std::function<bool()>([&b, &sending, perDevice, maxPerDevice, began, &settings] {
        // The main thread clears this atomic flag; the next tick sees it and removes its own
        // source.
        if (!sending) return false;
        const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();
        for (std::size_t i = 0; i < b.devices.size(); ++i) {
          Device& device = *b.devices[i];
          // sync() is not null here, because start returned only after each device had signed in.
          const std::size_t waiting = device.sync()->pending().size();
          // By rate: at 5 a second after 0.5 s, 2 + 1 = 3 should have gone out, so with 2 sent one
          // more is due. Counting from the start makes up for late ticks. In flight: a limit of 4
          // with 1 waiting gives 3, and zero or less sends nothing.
          std::int64_t due = perDevice > 0 ? static_cast<std::int64_t>(elapsed * perDevice) + 1 - b.sent[i]
                                           : static_cast<std::int64_t>(settings.inFlight) - static_cast<std::int64_t>(waiting);
          due = std::min<std::int64_t>(due, maxPerDevice - b.sent[i]);
          for (; due > 0 && device.connected(); --due) {
            device.dispatch(b.actions[i]);
            ++b.sent[i];
          }
        }
        return true;
      }), [](gpointer data) { delete static_cast<std::function<bool()>*>(data); });
      g_source_attach(tick, b.loop->context());
      // The context keeps its own reference, so the source goes away once the callback returns
      // G_SOURCE_REMOVE.
      g_source_unref(tick);
    });
  }
  std::this_thread::sleep_until(until);
  sending = false;
  const double sendingSeconds = std::chrono::duration<double>(Clock::now() - began).count();
  bool drained = true;
  for (auto& b : businesses) {
    // The wait stands before the &&, so later businesses still get their 60 seconds after an
    // earlier one has failed.
    drained = waitFor(*b.loop, [&] {
      return std::all_of(b.devices.begin(), b.devices.end(), [](const auto& d) { return d->idle(); });
    }, std::chrono::seconds(60)) && drained;
  }
  // Includes the drain, as the CPU readings do; the sending time alone would overstate the cores
  // used.
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  const Usage serverAfter = usageOf(serverPids);
  const Usage postgresAfter = usageOf(postgresPids);

  std::vector<double> latencies;
  std::int64_t sent = 0;
  for (auto& b : businesses) {
    // The copy is made on the loop's thread, where the devices add to these lists.
    b.loop->call([&] {
      for (std::size_t i = 0; i < b.devices.size(); ++i) {
        const auto& own = b.devices[i]->confirmLatencies();
        latencies.insert(latencies.end(), own.begin(), own.end());
        sent += b.sent[i];
      }
    });
  }
  std::printf("%d businesses × %d devices, %s for %.1f s (drained after %.1f s%s)\n", settings.businesses,
              settings.devices,
              settings.rate > 0 ? ("at " + std::to_string(static_cast<int>(settings.rate)) + " actions/s").c_str()
                                : ("as fast as confirmed, " + std::to_string(settings.inFlight) + " in flight each").c_str(),
              sendingSeconds, seconds, drained ? "" : ", NOT all confirmed");
  // Confirmations that came during the drain count too, while the divisor is the sending time.
  std::printf("actions: %lld sent, %zu confirmed, %.0f confirmed/s\n", static_cast<long long>(sent), latencies.size(),
              static_cast<double>(latencies.size()) / sendingSeconds);
  std::printf("send → confirmed: median %.2f ms, p99 %.2f ms, max %.2f ms\n", percentile(latencies, 0.5),
              percentile(latencies, 0.99), percentile(latencies, 1.0));
  // 30 CPU seconds over 60 s print as 0.50 cores. Memory is the reading at the end, not a
  // difference.
  std::printf("ondaro-server: %.2f CPU cores on average, %.0f MiB\n",
              (serverAfter.cpuSeconds - serverBefore.cpuSeconds) / seconds, serverAfter.memoryMiB);
  std::printf("PostgreSQL (%zu processes): %.2f CPU cores on average, %.0f MiB\n", postgresPids.size(),
              (postgresAfter.cpuSeconds - postgresBefore.cpuSeconds) / seconds, postgresAfter.memoryMiB);
  // A Device has to be destroyed on its loop's thread, since its destructor touches the timer and
  // the socket there.
  for (auto& b : businesses) b.loop->call([&] { b.devices.clear(); });
  return drained ? 0 : 1;
}
