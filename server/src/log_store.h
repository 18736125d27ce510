#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pg.h"
#include "sync/protocol.h"

// The server's tables (server/schema.sql), read and written with bound parameters.
namespace ondaro::server {

struct DeviceRow {
  Id person;
  std::int64_t lastCid = 0;
};

struct StoredBusiness {
  std::string snapshot;
  std::int64_t snapshotSeq = 0;
  std::vector<sync::Applied> entries;  // after the snapshot, in seq order
  std::map<std::int64_t, DeviceRow> devices;
};

struct SessionRow {
  std::string business;
  std::int64_t device = 0;
  Id person;
  std::int64_t expiresAt = 0;
  bool revoked = false;
};

struct InviteRow {
  std::string business;
  Id person;
  std::int64_t expiresAt = 0;
  bool used = false;
  bool revoked = false;
};

std::optional<StoredBusiness> loadBusiness(Pg& pg, const std::string& business);
std::vector<sync::Applied> entriesAfter(Pg& pg, const std::string& business, std::int64_t seq);
// The entries up to `seq` in which a device's new order got another id than it asked for.
std::vector<sync::Applied> movesUpTo(Pg& pg, const std::string& business, std::int64_t seq);

void insertBusiness(Pg& pg, const std::string& business, const std::string& name, const std::string& city,
                    const std::string& snapshot);
void insertSnapshot(Pg& pg, const std::string& business, std::int64_t seq, const std::string& snapshot);
void renameBusiness(Pg& pg, const std::string& business, const std::string& name, const std::string& city);
void insertEntry(Pg& pg, const std::string& business, const sync::Applied& entry);
void insertRefusal(Pg& pg, const std::string& business, std::int64_t device, const sync::Refused& refusal);
// The refusal a resent cid got, as it was stored: nothing when that cid was applied.
std::optional<sync::Refused> findRefusal(Pg& pg, const std::string& business, std::int64_t device, std::int64_t cid);
void setLastCid(Pg& pg, const std::string& business, std::int64_t device, std::int64_t cid);

void insertDevice(Pg& pg, const std::string& business, std::int64_t device, const Id& person);
void insertSession(Pg& pg, const std::string& hash, const std::string& business, std::int64_t device,
                   const Id& person, std::int64_t expiresAt);
std::optional<SessionRow> findSession(Pg& pg, const std::string& hash);
void touchSession(Pg& pg, const std::string& hash, std::int64_t expiresAt);
// Ends every session and unused invite of the person in the business.
void revokePerson(Pg& pg, const std::string& business, const Id& person);

void insertInvite(Pg& pg, const std::string& hash, const std::string& business, const Id& person,
                  std::int64_t expiresAt);
// Locks the invite's row until the transaction ends, so that one code joins once.
std::optional<InviteRow> findInviteForUpdate(Pg& pg, const std::string& hash);
void markInviteUsed(Pg& pg, const std::string& hash, std::int64_t at);

}  // namespace ondaro::server
