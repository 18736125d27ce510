/*
 * Keeps a connected business's link row and its outbox of waiting pushes in the business's SQLite
 * file. The free read functions prepare a query on each call and cope with a file that has no link
 * table, while SyncLog prepares its statements once and reuses them. Its changing calls go through
 * `writes_.in_transaction`, so its own statements and those of KeptWrites land in one commit. A
 * push enters the outbox by `queue` and leaves it by `confirm`, `drop_push`, `start_over` or
 * `start`.
 */
#include "sync_log.h"

#include "business_file.h"

namespace ondaro {
namespace {

constexpr std::string_view kSelectLink =
    "SELECT address, business, person, device, seq, next_cid FROM link WHERE only = 1";
constexpr std::string_view kSelectOutbox = "SELECT cid, action, at, seq FROM outbox ORDER BY cid";

std::optional<BusinessLink> link_from(Statement& query) {
    if (!query.step()) return std::nullopt;
    BusinessLink link{query.text(0), query.text(1), query.text(2), query.integer(3), query.integer(4), query.integer(5)};
    // Only one row is read, so the query never reaches its end and is not reset by itself; left on
    // its row it would hold a read transaction open.
    query.reset();
    return link;
}

std::vector<OutboxEntry> outbox_from(Statement& query) {
    std::vector<OutboxEntry> entries;
    while (query.step()) entries.push_back({query.integer(0), query.text(1), query.integer(2), query.integer(3)});
    return entries;
}

// Asked first because SQLite refuses to prepare a query on a table that does not exist; a missing
// table then reads as not connected instead of throwing.
bool has_link_table(Database& db) {
    return db.prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'link'").single_integer() > 0;
}

}  // namespace

void keep_link(Statement& statement, const BusinessLink& link) {
    statement.bind(1, link.address)
        .bind(2, link.business)
        .bind(3, link.person)
        .bind(4, link.device)
        .bind(5, link.seq)
        .bind(6, link.next_cid)
        .run();
}

std::optional<BusinessLink> read_link(Database& db) {
    if (!has_link_table(db)) return std::nullopt;
    auto query = db.prepare(kSelectLink);
    return link_from(query);
}

std::vector<OutboxEntry> read_outbox(Database& db) {
    if (!has_link_table(db)) return {};
    auto query = db.prepare(kSelectOutbox);
    return outbox_from(query);
}

// The statements are prepared here against `link`, `outbox`, `snapshot` and `journal`, so those
// tables must exist before a SyncLog is made.
SyncLog::SyncLog(Database& db, KeptWrites& writes)
    : writes_(writes),
      link_(db.prepare(kSelectLink)),
      outbox_(db.prepare(kSelectOutbox)),
      waiting_(db.prepare("SELECT count(*) FROM outbox")),
      keep_link_(db.prepare(kKeepLink)),
      clear_outbox_(db.prepare("DELETE FROM outbox")),
      insert_push_(db.prepare("INSERT INTO outbox (cid, action, at, seq) VALUES (?1, ?2, ?3, ?4)")),
      delete_push_(db.prepare("DELETE FROM outbox WHERE cid = ?1")),
      drop_decided_(db.prepare("DELETE FROM outbox WHERE cid <= ?1")),
      clear_snapshots_(db.prepare("DELETE FROM snapshot")),
      clear_journal_(db.prepare("DELETE FROM journal")),
      set_seq_(db.prepare("UPDATE link SET seq = ?1 WHERE only = 1")),
      set_next_cid_(db.prepare("UPDATE link SET next_cid = max(next_cid, ?1) WHERE only = 1")) {}

std::optional<BusinessLink> SyncLog::link() { return link_from(link_); }

std::vector<OutboxEntry> SyncLog::outbox() { return outbox_from(outbox_); }

// Opens no transaction itself: `start` and `start_over` call it inside theirs, since a failure
// halfway would otherwise leave the old snapshots gone and no new one.
void SyncLog::replace_state(const BusinessLink& link, const std::string& snapshot, const KeptDataset* dataset) {
    clear_snapshots_.run();
    clear_journal_.run();
    writes_.add_snapshot(link.seq, snapshot);
    writes_.keep_dataset(dataset);
    keep_link(keep_link_, link);
}

void SyncLog::start(const BusinessLink& link, const std::string& snapshot, const KeptDataset* dataset) {
    writes_.in_transaction([&] {
        clear_outbox_.run();
        replace_state(link, snapshot, dataset);
    });
}

void SyncLog::start_over(const BusinessLink& link, const std::string& snapshot, const KeptDataset* dataset,
                         std::int64_t decided) {
    writes_.in_transaction([&] {
        replace_state(link, snapshot, dataset);
        // With cids 4, 5 and 6 waiting and `decided` 5, only 6 stays to be sent again.
        drop_decided_.bind(1, decided).run();
    });
}

std::int64_t SyncLog::queue(std::span<const OutboxEntry> pushes) {
    std::int64_t waiting = 0;
    writes_.in_transaction([&] {
        for (const auto& push : pushes) insert_push_.bind(1, push.cid).bind(2, push.action).bind(3, push.at).bind(4, push.seq).run();
        // The last push must carry the highest cid. Pushes 7 and 8 move next_cid from 7 to 9, but
        // one already at 12 stays there, so a cid is not given out twice.
        if (!pushes.empty()) set_next_cid_.bind(1, pushes.back().cid + 1).run();
        waiting = waiting_.single_integer();
    });
    return waiting;
}

void SyncLog::confirm(std::span<const ConfirmedEntry> entries) {
    if (entries.empty()) return;
    writes_.in_transaction([&] {
        for (const auto& entry : entries) {
            writes_.add_entry(entry.seq, entry.entry);
            // An entry with `own_cid` of 0 or less matches no push of this device, so only the
            // journal grows.
            if (entry.own_cid > 0) delete_push_.bind(1, entry.own_cid).run();
        }
        set_seq_.bind(1, entries.back().seq).run();
    });
}

void SyncLog::drop_push(std::int64_t cid) {
    writes_.in_transaction([&] { delete_push_.bind(1, cid).run(); });
}

void SyncLog::compact(std::int64_t seq, const std::string& snapshot, const KeptDataset* dataset) {
    writes_.in_transaction([&] { writes_.snapshot_at(seq, snapshot, dataset); });
}

void SyncLog::relink(const BusinessLink& link, const std::string& name, const std::string& city) {
    writes_.in_transaction([&] {
        // Replaces the whole row, next_cid included and without the `max` that `queue` applies, so
        // `link` must carry the current value.
        keep_link(keep_link_, link);
        writes_.relabel(name, city);
    });
}

}  // namespace ondaro
