#pragma once

#include "business_link.h"
#include "dataset_apart.h"
#include "sqlite.h"
#include "kept_writes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ondaro {

// The SQL that keeps a business's link, bound by keep_link.
inline constexpr std::string_view kKeepLink =
    "INSERT OR REPLACE INTO link (only, address, business, person, device, seq, next_cid)"
    " VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6)";
void keep_link(Statement& statement, const BusinessLink& link);

// The link and the outbox read inside the caller's read transaction; nothing for a business
// that is not connected (or a file older than connecting).
std::optional<BusinessLink> read_link(Database& db);
std::vector<OutboxEntry> read_outbox(Database& db);

// What a connected business adds to its file, on the connection of its writer. Each call is
// one transaction, all or nothing; a failure is thrown as SqliteError. A change is durable
// once the call returns: the connection is in WAL mode with synchronous=FULL, so COMMIT has
// fsynced it, and it survives a killed process and a power cut.
class SyncLog {
public:
    // `writes` are the file's writer's, on the same connection; both outlive this log.
    SyncLog(Database& db, KeptWrites& writes);

    std::optional<BusinessLink> link();
    std::vector<OutboxEntry> outbox();

    // The business starts over connected: `snapshot` the state at link.seq, no journal, no
    // outbox; `dataset` in place of the one kept before when given.
    void start(const BusinessLink& link, const std::string& snapshot, const KeptDataset* dataset);
    // The same for a business the server has moved on from further than its log reaches
    // back: the outbox stays, to be sent again, but for the pushes up to cid `decided`,
    // which the snapshot holds or the server refused.
    void start_over(const BusinessLink& link, const std::string& snapshot, const KeptDataset* dataset,
                    std::int64_t decided);
    // Appends the device's own actions to the outbox and moves next_cid past them; how many
    // wait in all.
    std::int64_t queue(std::span<const OutboxEntry> pushes);
    // Keeps the actions the server confirmed, in order, the last as the link's newest, and
    // takes the device's own pushes they confirm out of the outbox.
    void confirm(std::span<const ConfirmedEntry> entries);
    // Takes a refused push out of the outbox.
    void drop_push(std::int64_t cid);
    // The state as of `seq` in place of every snapshot and journal entry up to it.
    void compact(std::int64_t seq, const std::string& snapshot, const KeptDataset* dataset);
    // Writes the link's device, person and seq as given; the business's name and city with it.
    void relink(const BusinessLink& link, const std::string& name, const std::string& city);

private:
    void replace_state(const BusinessLink& link, const std::string& snapshot, const KeptDataset* dataset);

    KeptWrites& writes_;
    Statement link_, outbox_, waiting_, keep_link_, clear_outbox_, insert_push_, delete_push_, drop_decided_;
    Statement clear_snapshots_, clear_journal_, set_seq_, set_next_cid_;
};

}  // namespace ondaro
