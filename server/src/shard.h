#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include "log_store.h"
#include "mailbox.h"
#include "pg.h"
#include "replies.h"
#include "sync/authority.h"
#include "sync/protocol.h"

namespace ondaro::server {

class Shards;

// One worker thread with its own database connection, holding the businesses whose ids
// fall to it. Everything about a business happens here in the order it arrived;
// what the connections must hear is handed to the WebSocket loop.
class Shard {
 public:
  Shard(std::string conninfo, std::int64_t snapshotEvery, Mailbox& mailbox, Replies& replies, Shards& shards);
  Shard(const Shard&) = delete;
  Shard& operator=(const Shard&) = delete;
  ~Shard();

  void create(ConnId conn, std::string business, sync::Create message);
  // Finds the business of an invite code (any shard may), then hands the join to its shard.
  void lookUpInvite(ConnId conn, std::string codeHash);
  void hello(ConnId conn, sync::Hello message);
  void push(ConnId conn, sync::Push message);
  void invite(ConnId conn, Id person);
  void revoke(ConnId conn, Id person);
  void gone(ConnId conn);

 private:
  struct CreateJob { ConnId conn; std::string business; sync::Create message; };
  struct LookUpJob { ConnId conn; std::string codeHash; };
  struct JoinJob { ConnId conn; std::string codeHash; };
  struct HelloJob { ConnId conn; sync::Hello message; };
  struct PushJob { ConnId conn; sync::Push message; };
  struct InviteJob { ConnId conn; Id person; };
  struct RevokeJob { ConnId conn; Id person; };
  struct GoneJob { ConnId conn; };
  using Job = std::variant<CreateJob, LookUpJob, JoinJob, HelloJob, PushJob, InviteJob, RevokeJob, GoneJob>;

  struct Business {
    std::unique_ptr<sync::BusinessAuthority> authority;
    std::int64_t lastAt = 0;
    std::int64_t snapshotSeq = 0;
    std::map<std::int64_t, DeviceRow> devices;
    std::set<Id> people;  // the devices' people who may still hold a session
    std::set<ConnId> conns;
    std::string name;
    std::string city;
  };
  struct Session {
    std::string business;
    std::int64_t device = 0;
    Id person;
  };

  // What one job's answers are, handed over together so they keep their order.
  struct Out {
    std::vector<std::function<void(Replies&)>> steps;
    void send(ConnId conn, std::shared_ptr<const std::string> frame);
    void close(ConnId conn, int code, std::string reason);
    void live(ConnId conn, std::string business);
  };

  void enqueue(Job job);
  void run();
  void handle(Job& job, Out& out);
  void handle(CreateJob& job, Out& out);
  void handle(LookUpJob& job, Out& out);
  void handle(JoinJob& job, Out& out);
  void handle(HelloJob& job, Out& out);
  void handle(InviteJob& job, Out& out);
  void handle(RevokeJob& job, Out& out);
  void handle(GoneJob& job, Out& out);
  // Consecutive pushes: each decided in order, then one transaction per business.
  void decidePushes(std::vector<PushJob>& pushes, Out& out);

  Business* business(const std::string& id);  // loaded on first use; nothing when unknown
  std::optional<sync::Applied> markJoined(const std::string& id, Business& b, const Id& person, std::int64_t now);
  void signIn(ConnId conn, const std::string& id, Business& b, std::int64_t device, const Id& person, Out& out);
  void endPerson(const std::string& id, Business& b, const Id& person, const std::string& reason, Out& out);
  // A business whose memory may be ahead of its log: forgotten, to be read again, and its
  // devices told to reconnect.
  void evict(const std::string& id, const std::string& reason, Out& out);
  void storeSnapshotIfDue(const std::string& id, Business& b);

  Pg pg_;
  std::int64_t snapshotEvery_;
  Mailbox& mailbox_;
  Replies& replies_;
  Shards& shards_;
  std::unordered_map<std::string, Business> businesses_;
  std::unordered_map<ConnId, Session> sessions_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

// The shards, and which one holds a business.
class Shards {
 public:
  Shards(int count, const std::string& conninfo, std::int64_t snapshotEvery, Mailbox& mailbox, Replies& replies);
  Shard& of(const std::string& key);

 private:
  std::vector<std::unique_ptr<Shard>> shards_;
};

}  // namespace ondaro::server
