#include "business_schema.h"

namespace ondaro {
namespace {

const char* const kSteps[] = {
    // 0 → 1: the business, its newest snapshot, and the actions after it.
    "PRAGMA application_id = 1332634738;\n"
    // The business as the picker shows it: exactly one row.
    "CREATE TABLE business (\n"
    "  only INTEGER PRIMARY KEY CHECK (only = 1),\n"
    "  name TEXT NOT NULL,\n"
    "  city TEXT NOT NULL,\n"
    "  created_at INTEGER NOT NULL  -- milliseconds since the epoch\n"
    ");\n"
    // The state after the first `seq` actions, as the core wrote it.
    "CREATE TABLE snapshot (\n"
    "  seq INTEGER PRIMARY KEY,\n"
    "  state BLOB NOT NULL\n"
    ");\n"
    // Action number `seq` (from 1) with what the reducer read besides the state, as the page
    // gave it: replaying these on the snapshot before them gives the state again.
    "CREATE TABLE journal (\n"
    "  seq INTEGER PRIMARY KEY,\n"
    "  entry TEXT NOT NULL\n"
    ");\n"
    "PRAGMA user_version = 1;\n",
    // 1 → 2: the dataset as loaded, which never changes, kept once beside the snapshots
    // that name it instead of inside each of them.
    "CREATE TABLE dataset (\n"
    "  only INTEGER PRIMARY KEY CHECK (only = 1),\n"
    "  name TEXT NOT NULL,  -- what the snapshots hold in its place\n"
    "  text BLOB NOT NULL   -- its JSON text, as the core wrote it\n"
    ");\n"
    "PRAGMA user_version = 2;\n",
    // 2 → 3: a business connected to a sync server. Its journal then holds the actions the
    // server confirmed, numbered by the server's seq, and its snapshots are of that numbering.
    // The server, the business there, and who this device is signed in as; no row for a
    // business that is not connected.
    "CREATE TABLE link (\n"
    "  only INTEGER PRIMARY KEY CHECK (only = 1),\n"
    "  address TEXT NOT NULL,     -- wss://host[:port]/sync, or ws:// to this machine\n"
    "  business TEXT NOT NULL,    -- the server's id of the business\n"
    "  person TEXT NOT NULL,      -- whom the session signs in\n"
    "  device INTEGER NOT NULL,   -- this device's number there\n"
    "  seq INTEGER NOT NULL,      -- the newest confirmed action held\n"
    "  next_cid INTEGER NOT NULL  -- the number the next action sent takes\n"
    ");\n"
    // The device's own actions, sent or still to send, that the server has not decided yet.
    "CREATE TABLE outbox (\n"
    "  cid INTEGER PRIMARY KEY,\n"
    "  action TEXT NOT NULL,  -- the action's JSON text, as the page dispatched it\n"
    "  at INTEGER NOT NULL,   -- the clock it was applied at here, milliseconds\n"
    "  seq INTEGER NOT NULL   -- the newest confirmed seq held when it was dispatched\n"
    ");\n"
    "PRAGMA user_version = 3;\n",
};

static_assert(kBusinessApplicationId == 1332634738, "the first step writes the application id as a literal");

}  // namespace

std::span<const char* const> business_schema_steps() { return kSteps; }

std::int64_t business_schema_version() { return static_cast<std::int64_t>(std::size(kSteps)); }

void upgrade_business_schema(Database& db, std::int64_t from_version) {
    for (auto step = from_version; step < business_schema_version(); ++step) {
        db.execute(kSteps[step]);
    }
}

}  // namespace ondaro
