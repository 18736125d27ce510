#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device.h"
#include "device_loop.h"
#include "pg.h"

namespace ondaro::server::testing {

// The server and PostgreSQL the CTest fixture started (scripts/server.sh, its folder in
// $ONDARO_SERVER_DATA): its address, its database, and the faults a test may cause.
class TestServer {
 public:
  TestServer();
  const std::string& url() const { return values_.at("SERVER_URL"); }
  Pg& db() { return *db_; }
  std::int64_t entries(const std::string& business);
  std::string logPath() const { return data_ + "/server.log"; }
  const std::string& conninfo() const { return values_.at("DB"); }

  void killServer();    // kill -9
  void startServer();   // on the port it had
  void restartDatabase();

 private:
  void script(const std::string& command);
  void reload();

  std::string data_;
  std::map<std::string, std::string> values_;
  std::unique_ptr<Pg> db_;
};

// The snapshot of a sample dataset, as an owner's device uploads it.
std::string sampleSnapshot(const std::string& name);

// The shared bytes of the business as the server keeps it: its newest snapshot and the
// entries after it, read back from PostgreSQL and replayed.
std::string storedSharedBytes(Pg& db, const std::string& business);

// Devices on one loop, each with the events it heard.
class Fleet {
 public:
  explicit Fleet(std::string url) : url_(std::move(url)) {}
  ~Fleet();

  device::Device& add();
  device::DeviceLoop& loop() { return loop_; }
  std::vector<device::Json> events(std::size_t device);
  // The first event of that kind heard after `from` of them, waiting for it.
  device::Json waitEvent(std::size_t device, const std::string& kind, std::size_t from = 0,
                         std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Until the condition holds on the loop, or the time is up.
  bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(60));
  bool waitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(60));
  // The owner's device creates the business from the sample; the others join as the members.
  void startBusiness(const std::string& sample, const std::vector<std::string>& members);
  std::string invite(const std::string& person);
  const std::string& business() const { return business_; }
  std::size_t size() const { return devices_.size(); }
  device::Device& operator[](std::size_t i) { return *devices_[i]; }

 private:
  std::string url_;
  device::DeviceLoop loop_;
  std::vector<std::unique_ptr<device::Device>> devices_;
  std::mutex mutex_;
  std::vector<std::vector<device::Json>> events_;
  std::string business_;
};

}  // namespace ondaro::server::testing
