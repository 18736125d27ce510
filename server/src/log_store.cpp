/*
 * Stores each business as snapshots and a numbered log of entries, along with its devices,
 * sessions, invites and refusals. loadBusiness puts together the newest snapshot and the entries
 * after it, which insertSnapshot and insertEntry wrote. Values travel as parameters and are not
 * pasted into the SQL. No function here begins or commits a transaction, so a caller whose steps
 * must stand or fall together has to open one around them.
 */
#include "log_store.h"

namespace ondaro::server {
namespace {

using P = PgParam;

// Columns are read by position, so both queries that use this must select seq, device, cid,
// person, at and action in that order.
sync::Applied entryFrom(const PgResult& rows, int row) {
  sync::Applied entry;
  entry.seq = rows.number(row, 0);
  entry.device = rows.number(row, 1);
  entry.cid = rows.number(row, 2);
  entry.by = rows.value(row, 3);
  entry.at = Timestamp(rows.number(row, 4));
  entry.action = sync::Json::parse(rows.value(row, 5), nullptr, false);
  // The parse above is told not to throw, so a bad action shows up as a discarded value. Throwing
  // here stops the load rather than leaving a gap in the log.
  if (entry.action.is_discarded()) throw PgError("an entry's action in the log is not JSON");
  return entry;
}

}  // namespace

std::optional<StoredBusiness> loadBusiness(Pg& pg, const std::string& business) {
  StoredBusiness stored;
  {
    const PgResult seq = pg.exec("SELECT seq FROM snapshots WHERE business = $1 ORDER BY seq DESC LIMIT 1",
                                 {P::text(business)});
    // Having no snapshot is what counts as an unknown business; the businesses table is not asked.
    if (seq.rows() == 0) return std::nullopt;
    stored.snapshotSeq = seq.number(0, 0);
  }
  {
    // The seq found above picks the row and also starts the entries below, so both belong to the
    // same point even if a newer snapshot is written meanwhile.
    const PgResult bytes = pg.exec("SELECT bytes FROM snapshots WHERE business = $1 AND seq = $2",
                                   {P::text(business), P::number(stored.snapshotSeq)}, true);
    stored.snapshot = bytes.value(0, 0);
  }
  stored.entries = entriesAfter(pg, business, stored.snapshotSeq);
  const PgResult devices = pg.exec("SELECT device, person, last_cid FROM devices WHERE business = $1",
                                   {P::text(business)});
  for (int row = 0; row < devices.rows(); ++row) {
    stored.devices[devices.number(row, 0)] = DeviceRow{devices.value(row, 1), devices.number(row, 2)};
  }
  return stored;
}

std::vector<sync::Applied> entriesAfter(Pg& pg, const std::string& business, std::int64_t seq) {
  // Strictly greater, because a snapshot already holds the entry of its own seq: after a snapshot
  // at 40, a log that ends at 43 gives 41, 42 and 43. The ORDER BY matters, as entries are to be
  // applied in sequence.
  const PgResult rows = pg.exec(
      "SELECT seq, device, cid, person, at, action FROM entries WHERE business = $1 AND seq > $2 ORDER BY seq",
      {P::text(business), P::number(seq)});
  std::vector<sync::Applied> entries;
  entries.reserve(static_cast<std::size_t>(rows.rows()));
  for (int row = 0; row < rows.rows(); ++row) entries.push_back(entryFrom(rows, row));
  return entries;
}

// The other side of entriesAfter: seq itself is included here and left out there, so for one seq
// no entry is in both. strpos counts from 1 and gives 0 when the text is absent, hence the test
// for more than 0.
std::vector<sync::Applied> movesUpTo(Pg& pg, const std::string& business, std::int64_t seq) {
  // The id a device asked for is a member of the stored action; inside a text it would be
  // written with its quotes escaped, so this finds the member alone.
  const PgResult rows = pg.exec(
      "SELECT seq, device, cid, person, at, action FROM entries"
      " WHERE business = $1 AND seq <= $2 AND strpos(action, '\"askedId\":') > 0 ORDER BY seq",
      {P::text(business), P::number(seq)});
  std::vector<sync::Applied> entries;
  entries.reserve(static_cast<std::size_t>(rows.rows()));
  for (int row = 0; row < rows.rows(); ++row) entries.push_back(entryFrom(rows, row));
  return entries;
}

void insertBusiness(Pg& pg, const std::string& business, const std::string& name, const std::string& city,
                    const std::string& snapshot) {
  pg.exec("INSERT INTO businesses (id, name, city) VALUES ($1, $2, $3)",
          {P::text(business), P::text(name), P::text(city)});
  // The first snapshot is at 0, so loadBusiness takes the log from entry 1 on.
  insertSnapshot(pg, business, 0, snapshot);
}

void insertSnapshot(Pg& pg, const std::string& business, std::int64_t seq, const std::string& snapshot) {
  // A snapshot that clashes with a stored one is dropped without an error, and the stored bytes
  // stay.
  pg.exec("INSERT INTO snapshots (business, seq, bytes) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
          {P::text(business), P::number(seq), P::bytes(snapshot)});
}

void renameBusiness(Pg& pg, const std::string& business, const std::string& name, const std::string& city) {
  pg.exec("UPDATE businesses SET name = $2, city = $3 WHERE id = $1",
          {P::text(business), P::text(name), P::text(city)});
}

// The action is written as dump() text, which entryFrom parses back and movesUpTo searches. There
// is no ON CONFLICT here, so a clashing entry is not quietly skipped as a snapshot is.
void insertEntry(Pg& pg, const std::string& business, const sync::Applied& entry) {
  pg.exec("INSERT INTO entries (business, seq, device, cid, person, at, action) VALUES ($1, $2, $3, $4, $5, $6, $7)",
          {P::text(business), P::number(entry.seq), P::number(entry.device), P::number(entry.cid),
           P::text(entry.by), P::number(entry.at.ms()), P::text(entry.action.dump())});
}

// A refusal without a text is stored as NULL, not as an empty string, so that findRefusal can tell
// the two apart.
void insertRefusal(Pg& pg, const std::string& business, std::int64_t device, const sync::Refused& refusal) {
  pg.exec("INSERT INTO refusals (business, device, cid, text) VALUES ($1, $2, $3, $4)",
          {P::text(business), P::number(device), P::number(refusal.cid),
           refusal.text ? P::text(*refusal.text) : P::null()});
}

// Nothing means that no refusal is stored for this cid; a refusal with no text means there is one
// that gave no sentence.
std::optional<sync::Refused> findRefusal(Pg& pg, const std::string& business, std::int64_t device,
                                         std::int64_t cid) {
  const PgResult rows = pg.exec("SELECT text FROM refusals WHERE business = $1 AND device = $2 AND cid = $3",
                                {P::text(business), P::number(device), P::number(cid)});
  if (rows.rows() == 0) return std::nullopt;
  sync::Refused refusal{cid, std::nullopt};
  if (!rows.isNull(0, 0)) refusal.text = rows.value(0, 0);
  return refusal;
}

// Writes the cid as given, even one lower than the stored value, so keeping it rising is up to the
// caller.
void setLastCid(Pg& pg, const std::string& business, std::int64_t device, std::int64_t cid) {
  pg.exec("UPDATE devices SET last_cid = $3 WHERE business = $1 AND device = $2",
          {P::text(business), P::number(device), P::number(cid)});
}

// last_cid is not named, so a new device starts from the column's default, which loadBusiness
// reads as a number.
void insertDevice(Pg& pg, const std::string& business, std::int64_t device, const Id& person) {
  pg.exec("INSERT INTO devices (business, device, person) VALUES ($1, $2, $3)",
          {P::text(business), P::number(device), P::text(person)});
}

void insertSession(Pg& pg, const std::string& hash, const std::string& business, std::int64_t device,
                   const Id& person, std::int64_t expiresAt) {
  pg.exec("INSERT INTO sessions (hash, business, device, person, expires_at) VALUES ($1, $2, $3, $4, $5)",
          {P::text(hash), P::text(business), P::number(device), P::text(person), P::number(expiresAt)});
}

// Expired and revoked sessions are returned as well, so the caller has to check both fields.
// PostgreSQL writes a true boolean as "t" in text.
std::optional<SessionRow> findSession(Pg& pg, const std::string& hash) {
  const PgResult rows =
      pg.exec("SELECT business, device, person, expires_at, revoked FROM sessions WHERE hash = $1", {P::text(hash)});
  if (rows.rows() == 0) return std::nullopt;
  return SessionRow{rows.value(0, 0), rows.number(0, 1), rows.value(0, 2), rows.number(0, 3),
                    rows.value(0, 4) == "t"};
}

// Moves the expiry only; a revoked session stays revoked.
void touchSession(Pg& pg, const std::string& hash, std::int64_t expiresAt) {
  pg.exec("UPDATE sessions SET expires_at = $2 WHERE hash = $1", {P::text(hash), P::number(expiresAt)});
}

// Ends the person's sessions on all their devices, and their invites not yet used, so that an
// outstanding code cannot let them back in. Used invites keep their row as it was.
void revokePerson(Pg& pg, const std::string& business, const Id& person) {
  pg.exec("UPDATE sessions SET revoked = true WHERE business = $1 AND person = $2",
          {P::text(business), P::text(person)});
  pg.exec("UPDATE invites SET revoked = true WHERE business = $1 AND person = $2 AND used_at IS NULL",
          {P::text(business), P::text(person)});
}

void insertInvite(Pg& pg, const std::string& hash, const std::string& business, const Id& person,
                  std::int64_t expiresAt) {
  pg.exec("INSERT INTO invites (hash, business, person, expires_at) VALUES ($1, $2, $3, $4)",
          {P::text(hash), P::text(business), P::text(person), P::number(expiresAt)});
}

// FOR UPDATE locks the row until the transaction ends, so a second join with the same code waits
// and then sees used_at set. That needs markInviteUsed in the same transaction; outside one, the
// lock ends with this statement. Used, revoked and expired invites are returned too, for the
// caller to judge.
std::optional<InviteRow> findInviteForUpdate(Pg& pg, const std::string& hash) {
  const PgResult rows = pg.exec(
      "SELECT business, person, expires_at, used_at IS NOT NULL, revoked FROM invites WHERE hash = $1 FOR UPDATE",
      {P::text(hash)});
  if (rows.rows() == 0) return std::nullopt;
  return InviteRow{rows.value(0, 0), rows.value(0, 1), rows.number(0, 2), rows.value(0, 3) == "t",
                   rows.value(0, 4) == "t"};
}

// Overwrites used_at without looking at it, so the caller must have checked the row from
// findInviteForUpdate first.
void markInviteUsed(Pg& pg, const std::string& hash, std::int64_t at) {
  pg.exec("UPDATE invites SET used_at = $2 WHERE hash = $1", {P::text(hash), P::number(at)});
}

}  // namespace ondaro::server
