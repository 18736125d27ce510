/*
 * Runs one worker thread per Shard, which alone touches that shard's database connection, loaded
 * businesses and sessions; the public calls just queue a job, so the queue is what needs the lock.
 * The thread takes all waiting jobs at once and handles them in order, with neighbouring pushes
 * decided as a batch. What connections are to be told is recorded in an Out, posted to the mailbox
 * at the end of the round and played back on the WebSocket loop. Shards picks a shard by hashing a
 * key, so equal keys meet on one thread.
 */
#include "shard.h"

#include <algorithm>
#include <exception>

#include <glib.h>

#include "keep/snapshot.h"
#include "invite_code.h"
#include "log.h"
#include "secrets.h"
#include "sync/overloaded.h"

namespace ondaro::server {
namespace {

// A session's 30 days start again at each accepted hello; an invite's 7 days run from its making.
constexpr std::int64_t kSessionLifetimeMs = 30 * kMsPerDay;
constexpr std::int64_t kInviteLifetimeMs = 7 * kMsPerDay;
// A device further behind than this starts over from the snapshot instead.
constexpr std::int64_t kCatchUpLimit = 5000;

const std::string kDatabaseFailed = "The server could not reach its database; your device will send its changes again.";

// GLib gives microseconds of wall-clock time, which can step backwards; the places that stamp log
// entries therefore take the later of this and lastAt.
std::int64_t nowMs() { return g_get_real_time() / 1000; }

// Encoded once and shared, so a broadcast to many connections holds a single copy of the text.
std::shared_ptr<const std::string> frame(const sync::ServerMessage& message) {
  return std::make_shared<const std::string>(sync::encode(message));
}

}  // namespace

// Each step keeps its own copies, because it runs later on another thread, when the job that
// caused it is gone.
void Shard::Out::send(ConnId conn, std::shared_ptr<const std::string> message) {
  steps.push_back([conn, message](Replies& replies) { replies.send(conn, message); });
}
void Shard::Out::close(ConnId conn, int code, std::string reason) {
  steps.push_back([conn, code, reason](Replies& replies) { replies.close(conn, code, reason); });
}
void Shard::Out::live(ConnId conn, std::string business) {
  steps.push_back([conn, business](Replies& replies) { replies.live(conn, business); });
}

Shard::Shard(std::string conninfo, std::int64_t snapshotEvery, Mailbox& mailbox, Replies& replies, Shards& shards)
    : pg_(std::move(conninfo)), snapshotEvery_(snapshotEvery), mailbox_(mailbox), replies_(replies), shards_(shards) {
  // Started in the body, when every member that run() uses has been constructed.
  thread_ = std::thread([this] { run(); });
}

Shard::~Shard() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, or the worker could test the condition, miss the notification and sleep
    // on while join() waits for it.
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void Shard::enqueue(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void Shard::create(ConnId conn, std::string business, sync::Create message) {
  enqueue(CreateJob{conn, std::move(business), std::move(message)});
}
void Shard::lookUpInvite(ConnId conn, std::string codeHash) { enqueue(LookUpJob{conn, std::move(codeHash)}); }
void Shard::hello(ConnId conn, sync::Hello message) { enqueue(HelloJob{conn, std::move(message)}); }
void Shard::push(ConnId conn, sync::Push message) { enqueue(PushJob{conn, std::move(message)}); }
void Shard::invite(ConnId conn, Id person) { enqueue(InviteJob{conn, std::move(person)}); }
void Shard::revoke(ConnId conn, Id person) { enqueue(RevokeJob{conn, std::move(person)}); }
void Shard::gone(ConnId conn) { enqueue(GoneJob{conn}); }

void Shard::run() {
  for (;;) {
    std::deque<Job> jobs;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // An empty queue here means stopping, so jobs queued before the stop are still carried out.
      if (jobs_.empty()) return;
      // Taking the whole queue keeps the lock short: callers can go on queueing while the database
      // work runs.
      jobs.swap(jobs_);
    }
    Out out;
    while (!jobs.empty()) {
      if (std::holds_alternative<PushJob>(jobs.front())) {
        std::vector<PushJob> pushes;
        // Joining only neighbours keeps the order of jobs. For push, push, hello, push, the first
        // two are decided together, the hello then sees their result, and the last push makes a
        // batch of its own.
        while (!jobs.empty() && std::holds_alternative<PushJob>(jobs.front())) {
          pushes.push_back(std::move(std::get<PushJob>(jobs.front())));
          jobs.pop_front();
        }
        decidePushes(pushes, out);
      } else {
        handle(jobs.front(), out);
        jobs.pop_front();
      }
    }
    if (!out.steps.empty()) {
      // One post per round keeps the steps in the order they were recorded.
      mailbox_.post([steps = std::move(out.steps), &replies = replies_] {
        for (const auto& step : steps) step(replies);
      });
    }
  }
}

// Turns a failure into the closing of the connection that caused it, so that an exception does not
// end the worker thread. Steps recorded before the throw stay in `out`. The empty PushJob case is
// there because the visit must cover every kind of job; run() sends pushes to decidePushes
// instead.
void Shard::handle(Job& job, Out& out) {
  const ConnId conn = std::visit([](const auto& j) { return j.conn; }, job);
  try {
    std::visit(sync::Overloaded{[&](PushJob&) {}, [&](auto& j) { handle(j, out); }}, job);
  } catch (const PgError& error) {
    logLine("database: " + std::string(error.what()));
    out.close(conn, kCloseServerFailed, kDatabaseFailed);
  } catch (const std::exception& error) {
    logLine("failed: " + std::string(error.what()));
    out.close(conn, kCloseServerFailed, "The server failed to handle this message.");
  }
}

// Loads a business on first use and keeps it in memory; null means the database has none by that
// id. The state is the latest snapshot with the later entries replayed on it. It is built in a
// local and put in the map at the end, so a throw leaves nothing half-loaded and the next job
// tries afresh.
Shard::Business* Shard::business(const std::string& id) {
  if (auto found = businesses_.find(id); found != businesses_.end()) return &found->second;
  auto stored = loadBusiness(pg_, id);
  if (!stored) return nullptr;
  auto kept = loadSnapshot(stored->snapshot);
  if (auto* why = std::get_if<std::string>(&kept)) throw std::runtime_error("business " + id + "'s snapshot: " + *why);
  Business b;
  b.authority = std::make_unique<sync::BusinessAuthority>(std::move(std::get<KeptBusiness>(kept)), stored->snapshotSeq);
  b.snapshotSeq = stored->snapshotSeq;
  // Entries the snapshot covers are not replayed, so the changed order ids among them have to be
  // read separately.
  b.authority->recallMoves(movesUpTo(pg_, id, stored->snapshotSeq));
  for (const sync::Applied& entry : stored->entries) {
    if (auto why = b.authority->replay(entry)) {
      throw std::runtime_error("business " + id + " at seq " + std::to_string(entry.seq) + ": " + *why);
    }
    b.lastAt = std::max(b.lastAt, entry.at.ms());
  }
  b.devices = std::move(stored->devices);
  for (const auto& [device, row] : b.devices) {
    // `people` holds those who have a device and still belong to the business. decidePushes
    // compares it with the authority to find who has left.
    if (b.authority->isPerson(row.person)) b.people.insert(row.person);
  }
  // These copies stand for the name and city last stored; decidePushes renames the row when the
  // state differs from them.
  b.name = b.authority->state().business.name;
  b.city = b.authority->state().business.city;
  logLine("business " + id + " loaded at seq " + std::to_string(b.authority->seq()) + " (" +
          std::to_string(stored->entries.size()) + " entries replayed)");
  return &businesses_.emplace(id, std::move(b)).first->second;
}

// Keeps one connection per device: an older one of the same device is closed and forgotten, while
// the person's other devices stay connected. Callers record their welcome first, and `conn` joins
// b.conns only here, so broadcasts recorded later reach the device after its welcome.
void Shard::signIn(ConnId conn, const std::string& id, Business& b, std::int64_t device, const Id& person,
                   Out& out) {
  for (auto other = b.conns.begin(); other != b.conns.end();) {
    const auto session = sessions_.find(*other);
    if (session != sessions_.end() && session->second.device == device) {
      out.close(*other, kCloseConnectedAgain, "This device connected again; this older connection is closed.");
      sessions_.erase(session);
      other = b.conns.erase(other);
    } else {
      ++other;
    }
  }
  sessions_[conn] = Session{id, device, person};
  b.conns.insert(conn);
  out.live(conn, id);
}

void Shard::handle(CreateJob& job, Out& out) {
  auto kept = loadSnapshot(job.message.snapshot);
  if (auto* why = std::get_if<std::string>(&kept)) {
    out.close(job.conn, kCloseMalformed, "The business could not be read: " + *why);
    return;
  }
  // A device keeps the dataset as loaded apart from its snapshots, and sends it beside
  // the one it uploads; the server's snapshots carry it whole, for the devices that join.
  AppState& uploaded = std::get<KeptBusiness>(kept).state;
  if (uploaded.raw->keptApartName()) {
    if (!job.message.dataset) {
      out.close(job.conn, kCloseMalformed, "The business could not be read: its snapshot names a dataset it does not bring");
      return;
    }
    uploaded.raw = std::make_shared<const DatasetAsLoaded>(DatasetAsLoaded::ofText(std::move(*job.message.dataset)));
  }
  Business b;
  b.authority = std::make_unique<sync::BusinessAuthority>(std::move(std::get<KeptBusiness>(kept)), 0);
  b.name = b.authority->state().business.name;
  b.city = b.authority->state().business.city;
  b.lastAt = nowMs();
  const std::string owner(kOwnerViewer);
  const std::string session = newSession();
  {
    // The business, its first device and the owner's session are stored together or not at all.
    // The table gets the session's hash; the text itself goes out in Created.
    PgTransaction transaction(pg_);
    insertBusiness(pg_, job.business, b.name, b.city, b.authority->snapshot());
    insertDevice(pg_, job.business, 1, owner);
    insertSession(pg_, sha256Hex(session), job.business, 1, owner, nowMs() + kSessionLifetimeMs);
    transaction.commit();
  }
  // Memory follows the commit, so a database failure above leaves no business here that has no
  // rows. A lastCid of 0 means nothing decided yet, since cids count from 1.
  b.devices[1] = DeviceRow{owner, 0};
  b.people.insert(owner);
  Business& stored = businesses_.emplace(job.business, std::move(b)).first->second;
  logLine("business " + job.business + " created");
  out.send(job.conn, frame(sync::Created{job.business, session, 1, owner, 0}));
  signIn(job.conn, job.business, stored, 1, owner, out);
}

// The hash does not tell which business the code is for, so this read may run on any shard and
// then hands the join to the business's own. It decides nothing more: JoinJob reads the invite
// again under a lock, as it may be used or revoked in between.
void Shard::handle(LookUpJob& job, Out& out) {
  const PgResult rows = pg_.exec("SELECT business FROM invites WHERE hash = $1", {PgParam::text(job.codeHash)});
  if (rows.rows() == 0) {
    out.close(job.conn, kCloseUnknownSession, "This invite code is not known. Check it, or ask the owner for a new one.");
    return;
  }
  // This may be the same shard; queueing is still possible, because the queue's lock is not held
  // while jobs are handled.
  shards_.of(rows.value(0, 0)).enqueue(JoinJob{job.conn, job.codeHash});
}

void Shard::handle(JoinJob& job, Out& out) {
  // Opened before the invite is read, so that its row lock lasts until the code is marked used. A
  // refused join returns without a commit, and the destructor's rollback releases the row.
  PgTransaction transaction(pg_);
  const auto invite = findInviteForUpdate(pg_, job.codeHash);
  const std::int64_t now = nowMs();
  std::string refusal;
  if (!invite) {
    refusal = "This invite code is not known. Check it, or ask the owner for a new one.";
  } else if (invite->revoked) {
    refusal = "This invite code was withdrawn by the owner.";
  } else if (invite->used) {
    refusal = "This invite code has been used already. Ask the owner for a new one.";
  } else if (invite->expiresAt <= now) {
    refusal = "This invite code has expired. Ask the owner for a new one.";
  }
  Business* b = refusal.empty() ? business(invite->business) : nullptr;
  // The invite can outlast the person's place in the business, so membership is checked against
  // the current state.
  if (refusal.empty() && (!b || !b->authority->isPerson(invite->person))) {
    refusal = "This invite code is for someone who is no longer in the business.";
  }
  if (!refusal.empty()) {
    out.close(job.conn, kCloseUnknownSession, refusal);
    return;
  }
  // The map is ordered by device number, so this is one past the highest: devices 1, 2 and 5 give
  // 6, and gaps are not filled.
  const std::int64_t device = b->devices.empty() ? 1 : b->devices.rbegin()->first + 1;
  const std::string session = newSession();
  insertDevice(pg_, invite->business, device, invite->person);
  insertSession(pg_, sha256Hex(session), invite->business, device, invite->person, now + kSessionLifetimeMs);
  markInviteUsed(pg_, job.codeHash, now);
  // Comes after the other writes because it changes the authority in memory: if one of those
  // throws, there is nothing to undo.
  const auto joined = markJoined(invite->business, *b, invite->person, now);
  try {
    transaction.commit();
  } catch (const PgError&) {
    // The rollback covers the database alone; the join entry must also be taken out of the
    // authority, or memory would run ahead of the log.
    if (joined) b->authority->undo();
    throw;
  }
  if (joined) {
    b->lastAt = joined->at.ms();
    const auto message = frame(*joined);
    // The new device is not in b->conns yet and so does not get this entry. Its welcome is made
    // afterwards, with a seq and a snapshot that already include it.
    for (ConnId conn : b->conns) out.send(conn, message);
  }
  b->devices[device] = DeviceRow{invite->person, 0};
  b->people.insert(invite->person);
  logLine("business " + invite->business + ": " + invite->person + " joined as device " + std::to_string(device));
  sync::Welcome welcome{invite->business, b->name, b->city, device, invite->person, b->authority->seq(),
                        session, b->authority->snapshot(), std::nullopt};
  out.send(job.conn, frame(welcome));
  signIn(job.conn, invite->business, *b, device, invite->person, out);
}

// A member invited but not yet joined has joined once they sign in with their code: the
// server marks it for the owner, as device 0, in the join's own transaction.
std::optional<sync::Applied> Shard::markJoined(const std::string& id, Business& b, const Id& person, std::int64_t now) {
  const auto& members = b.authority->state().members;
  const auto member = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.id == person; });
  if (member == members.end() || !member->pending) return std::nullopt;
  const sync::Push join{b.authority->seq() + 1, sync::Json{{"type", "MEMBER_JOIN"}, {"id", person}}, b.authority->seq()};
  // The entry's time is not allowed to fall below that of earlier ones, even if the clock has
  // stepped back.
  auto decided = b.authority->decide(std::string(kOwnerViewer), 0, join, Timestamp(std::max(now, b.lastAt)));
  auto* applied = std::get_if<sync::Applied>(&decided);
  // A refusal by the authority does not stop the join: the device signs in, and just the mark is
  // left out.
  if (!applied) return std::nullopt;
  try {
    insertEntry(pg_, id, *applied);
  } catch (const PgError&) {
    // decide() has already changed the state. This takes the change back, and the rethrow lets the
    // caller's transaction roll back.
    b.authority->undo();
    throw;
  }
  return *applied;
}

// Signs a known device in again. The session must exist, belong to the business named, and be
// neither revoked nor expired, and its person must still be a member; each failure closes the
// connection with its own reason. The device then gets either the entries it lacks or a whole
// snapshot.
void Shard::handle(HelloJob& job, Out& out) {
  const std::string hash = sha256Hex(job.message.session);
  const auto session = findSession(pg_, hash);
  const std::int64_t now = nowMs();
  if (!session) {
    out.close(job.conn, kCloseUnknownSession, "This device's session is not known. Join again with a new invite code.");
    return;
  }
  if (session->business != job.message.business) {
    out.close(job.conn, kCloseNotAllowed, "This device is signed in to another business.");
    return;
  }
  if (session->revoked) {
    out.close(job.conn, kCloseUnknownSession, "This device's session was ended. Join again with a new invite code.");
    return;
  }
  if (session->expiresAt <= now) {
    out.close(job.conn, kCloseUnknownSession, "This device's session has expired. Join again with a new invite code.");
    return;
  }
  Business* b = business(session->business);
  if (!b || !b->authority->isPerson(session->person)) {
    out.close(job.conn, kCloseUnknownSession, "This person is no longer in the business.");
    return;
  }
  // The lifetime is extended once every check has passed, so a refused hello does not prolong a
  // session.
  touchSession(pg_, hash, now + kSessionLifetimeMs);
  const std::int64_t seq = b->authority->seq();
  const std::int64_t from = job.message.seq;
  // A negative position or one ahead of the log cannot be caught up from. With the log at 12000, a
  // device at 7000 lacks exactly 5000 entries and gets them; one at 6999 gets the snapshot.
  const bool startOver = from < 0 || from > seq || seq - from > kCatchUpLimit;
  sync::Welcome welcome{session->business, b->name, b->city, session->device, session->person, seq, std::nullopt,
                        std::nullopt, std::nullopt};
  if (startOver) {
    welcome.snapshot = b->authority->snapshot();
    // A snapshot does not show which of the device's own pushes are in it, so the last cid decided
    // for it goes along.
    welcome.decided = b->devices[session->device].lastCid;
  }
  out.send(job.conn, frame(welcome));
  if (!startOver) {
    // No push can be decided between this read and signIn, since both run in one job on one
    // thread. The device therefore neither misses an entry nor gets one twice.
    for (const sync::Applied& entry : entriesAfter(pg_, session->business, from)) out.send(job.conn, frame(entry));
  }
  signIn(job.conn, session->business, *b, session->device, session->person, out);
}

void Shard::handle(InviteJob& job, Out& out) {
  const auto session = sessions_.find(job.conn);
  // The connection is not signed in, or no longer is, so the request is dropped without a reply.
  if (session == sessions_.end()) return;
  if (session->second.person != kOwnerViewer) {
    out.close(job.conn, kCloseNotAllowed, "Only the owner can invite people to the business.");
    return;
  }
  Business* b = business(session->second.business);
  if (!b || !b->authority->isPerson(job.person)) {
    out.close(job.conn, kCloseMalformed, "No one in this business goes by the id \"" + job.person + "\".");
    return;
  }
  const std::string code = newInviteCode();
  const std::int64_t expires = nowMs() + kInviteLifetimeMs;
  // The hash is taken of the normalised code, so a code typed in must be normalised the same way
  // before it is hashed. The row holds no readable code; the owner sees it in the reply below.
  insertInvite(pg_, sha256Hex(*normaliseInviteCode(code)), session->second.business, job.person, expires);
  logLine("business " + session->second.business + ": an invite made for " + job.person);
  out.send(job.conn, frame(sync::Invited{job.person, code, Timestamp(expires)}));
}

void Shard::handle(RevokeJob& job, Out& out) {
  const auto session = sessions_.find(job.conn);
  if (session == sessions_.end()) return;
  if (session->second.person != kOwnerViewer) {
    out.close(job.conn, kCloseNotAllowed, "Only the owner can end someone's sessions.");
    return;
  }
  // Excluding the owner also means that endPerson below does not end the session this request came
  // from.
  if (job.person == kOwnerViewer) {
    out.close(job.conn, kCloseMalformed, "The owner's own sessions cannot be ended this way.");
    return;
  }
  const std::string id = session->second.business;
  Business* b = business(id);
  if (!b) return;
  {
    // The database comes first: if it fails, the person's connections stay as they were and memory
    // still agrees with the rows.
    PgTransaction transaction(pg_);
    revokePerson(pg_, id, job.person);
    transaction.commit();
  }
  endPerson(id, *b, job.person, "The owner ended this person's sessions on this business.", out);
  logLine("business " + id + ": " + job.person + "'s sessions ended by the owner");
  out.send(job.conn, frame(sync::Revoked{job.person}));
}

// Changes memory alone; callers have committed the revocation before. Taking the person out of
// `people` keeps later batches from revoking them again, and a new join puts them back.
void Shard::endPerson(const std::string& id, Business& b, const Id& person, const std::string& reason, Out& out) {
  b.people.erase(person);
  for (auto conn = b.conns.begin(); conn != b.conns.end();) {
    const auto session = sessions_.find(*conn);
    if (session != sessions_.end() && session->second.business == id && session->second.person == person) {
      out.close(*conn, kCloseUnknownSession, reason);
      sessions_.erase(session);
      conn = b.conns.erase(conn);
    } else {
      ++conn;
    }
  }
}

void Shard::handle(GoneJob& job, Out&) {
  const auto session = sessions_.find(job.conn);
  // Connections this shard has already dropped from its sessions, as signIn and endPerson do, end
  // here.
  if (session == sessions_.end()) return;
  if (auto b = businesses_.find(session->second.business); b != businesses_.end()) b->second.conns.erase(job.conn);
  sessions_.erase(session);
}

// Forgets a business whose state in memory may be ahead of the database. Its connections are
// closed, and the next job that needs it loads it again from what was stored.
void Shard::evict(const std::string& id, const std::string& reason, Out& out) {
  const auto b = businesses_.find(id);
  if (b == businesses_.end()) return;
  for (ConnId conn : b->second.conns) {
    out.close(conn, kCloseServerFailed, reason);
    sessions_.erase(conn);
  }
  businesses_.erase(b);
}

// Works in two passes. The first decides the pushes in memory, in order, and collects the results
// by business. The second stores each business's results in one transaction and sends them out
// after the commit, so a broadcast entry is a stored one. A database failure in the second pass
// evicts that business and leaves the others' batches alone.
void Shard::decidePushes(std::vector<PushJob>& pushes, Out& out) {
  struct Batch {
    std::vector<sync::Applied> applied;
    std::vector<std::pair<ConnId, sync::Refused>> refused;
    std::vector<std::pair<std::int64_t, sync::Refused>> refusalRows;  // device, refusal
    // The last cid per device is enough: pushes 5, 6 and 7 from one device cost a single write of
    // 7.
    std::map<std::int64_t, std::int64_t> lastCids;
  };
  std::map<std::string, Batch> batches;
  for (PushJob& job : pushes) {
    const auto found = sessions_.find(job.conn);
    if (found == sessions_.end()) continue;  // closed, or its hello was refused
    const Session session = found->second;
    try {
      Business* b = business(session.business);
      if (!b) continue;
      if (job.message.cid < 1) {
        out.close(job.conn, kCloseMalformed, "A push's cid counts from 1.");
        continue;
      }
      Batch& batch = batches[session.business];
      DeviceRow& device = b->devices[session.device];
      // This cid was decided before and must not be decided twice. With lastCid 7, a push of 6 or
      // 7 gets its refusal again if it had one, and no reply here otherwise; a push of 8 goes on
      // to be decided.
      if (job.message.cid <= device.lastCid) {
        // Refusals from this batch are not in the database yet, so they are looked for here first.
        const auto inBatch = std::find_if(batch.refusalRows.begin(), batch.refusalRows.end(), [&](const auto& row) {
          return row.first == session.device && row.second.cid == job.message.cid;
        });
        std::optional<sync::Refused> again;
        if (inBatch != batch.refusalRows.end()) {
          again = inBatch->second;
        } else {
          again = findRefusal(pg_, session.business, session.device, job.message.cid);
        }
        if (again) out.send(job.conn, frame(*again));
        continue;
      }
      // Times in the log do not run backwards: if the clock reads 990 after an entry at 1000, the
      // new entry gets 1000 too.
      const Timestamp at(std::max(nowMs(), b->lastAt));
      auto decided = b->authority->decide(session.person, session.device, job.message, at);
      // Refused pushes move lastCid as well. Memory is now ahead of the database until the batch
      // is committed.
      device.lastCid = job.message.cid;
      batch.lastCids[session.device] = job.message.cid;
      if (auto* applied = std::get_if<sync::Applied>(&decided)) {
        b->lastAt = at.ms();
        batch.applied.push_back(std::move(*applied));
      } else {
        auto& refused = std::get<sync::Refused>(decided);
        // Copied for the table first, then moved into the reply; the other order would store an
        // emptied refusal.
        batch.refusalRows.emplace_back(session.device, refused);
        batch.refused.emplace_back(job.conn, std::move(refused));
      }
    } catch (const PgError& error) {
      logLine("database: " + std::string(error.what()));
      out.close(job.conn, kCloseServerFailed, kDatabaseFailed);
    } catch (const std::exception& error) {
      logLine("failed, business " + session.business + ": " + std::string(error.what()));
      out.close(job.conn, kCloseServerFailed, "The server failed to handle this message.");
    }
  }

  for (auto& [id, batch] : batches) {
    const auto found = businesses_.find(id);
    if (found == businesses_.end()) continue;
    Business& b = found->second;
    const auto& state = b.authority->state();
    std::vector<Id> ended;
    // Judged after the whole batch, so someone removed and added back within it keeps their
    // sessions.
    for (const Id& person : b.people) {
      if (!b.authority->isPerson(person)) ended.push_back(person);
    }
    try {
      PgTransaction transaction(pg_);
      for (const sync::Applied& entry : batch.applied) insertEntry(pg_, id, entry);
      for (const auto& [device, refusal] : batch.refusalRows) insertRefusal(pg_, id, device, refusal);
      for (const auto& [device, cid] : batch.lastCids) setLastCid(pg_, id, device, cid);
      if (state.business.name != b.name || state.business.city != b.city) {
        renameBusiness(pg_, id, state.business.name, state.business.city);
      }
      for (const Id& person : ended) revokePerson(pg_, id, person);
      transaction.commit();
    } catch (const PgError& error) {
      logLine("database, business " + id + ": " + std::string(error.what()));
      // Nothing of the batch was confirmed: its senders still hold it and send it again.
      evict(id, kDatabaseFailed, out);
      // evict has destroyed the business that `b` and `state` refer to, so nothing below may run
      // for it.
      continue;
    }
    b.name = state.business.name;
    b.city = state.business.city;
    for (const sync::Applied& entry : batch.applied) {
      const auto message = frame(entry);
      // The sender is among these connections and gets its own entry back like everyone else.
      for (ConnId conn : b.conns) out.send(conn, message);
    }
    for (auto& [conn, refusal] : batch.refused) out.send(conn, frame(refusal));
    // Comes after the broadcast, so a removed person's devices still receive the entries of this
    // batch before they are closed.
    for (const Id& person : ended) endPerson(id, b, person, "This person is no longer in the business.", out);
    // Left outside the transaction, so a snapshot that fails cannot undo entries already
    // confirmed.
    storeSnapshotIfDue(id, b);
  }
}

void Shard::storeSnapshotIfDue(const std::string& id, Business& b) {
  // Checked once per batch, so a snapshot may come a little late: with one at 1000 and an interval
  // of 1000, a batch that ends at 2003 stores the next at 2003. After a failure snapshotSeq stays
  // put, and the next batch tries again.
  if (b.authority->seq() - b.snapshotSeq < snapshotEvery_) return;
  try {
    insertSnapshot(pg_, id, b.authority->seq(), b.authority->snapshot());
    b.snapshotSeq = b.authority->seq();
  } catch (const PgError& error) {
    // The entries are stored: a missing snapshot only makes the next load replay more.
    logLine("database, snapshot of business " + id + ": " + std::string(error.what()));
  }
}

Shards::Shards(int count, const std::string& conninfo, std::int64_t snapshotEvery, Mailbox& mailbox,
               Replies& replies) {
  for (int i = 0; i < count; ++i) {
    // Held by pointer because each worker thread keeps its Shard's address, which must not change
    // when the vector grows.
    shards_.push_back(std::make_unique<Shard>(conninfo, snapshotEvery, mailbox, replies, *this));
  }
}

// The choice holds while the number of shards stays the same, as it does once the constructor is
// done. There must be at least one shard, which parseOptions ensures.
Shard& Shards::of(const std::string& key) { return *shards_[std::hash<std::string>{}(key) % shards_.size()]; }

}  // namespace ondaro::server
