/*
 * Prepares the statements that write a business file's journal, snapshots, dataset and label, and
 * runs them on request. None of these methods opens a transaction, so callers group them with
 * in_transaction.
 */
#include "kept_writes.h"

#include "business_file.h"

namespace ondaro {

KeptWrites::KeptWrites(Database& db)
    : transactions_(db),
      insert_entry_(db.prepare("INSERT INTO journal (seq, entry) VALUES (?1, ?2)")),
      insert_snapshot_(db.prepare("INSERT INTO snapshot (seq, state) VALUES (?1, ?2)")),
      drop_snapshots_(db.prepare("DELETE FROM snapshot WHERE seq <= ?1")),
      drop_entries_(db.prepare("DELETE FROM journal WHERE seq <= ?1")),
      keep_dataset_(db.prepare(kKeepDataset)),
      relabel_(db.prepare("UPDATE business SET name = ?1, city = ?2 WHERE only = 1")) {}

void KeptWrites::add_entry(std::int64_t seq, const std::string& entry) { insert_entry_.bind(1, seq).bind(2, entry).run(); }

void KeptWrites::add_snapshot(std::int64_t seq, const std::string& snapshot) {
    insert_snapshot_.bind(1, seq).bind_blob(2, snapshot).run();
}

// Null leaves the dataset kept before untouched.
void KeptWrites::keep_dataset(const KeptDataset* dataset) {
    if (dataset) keep_dataset_.bind(1, dataset->name).bind_blob(2, dataset->text).run();
}

// For seq 5, snapshots and actions up to 5 go and action 6 onwards stays to follow the new state.
// Outside a transaction, a failure after the deletes would lose the old state without storing the
// new.
void KeptWrites::snapshot_at(std::int64_t seq, const std::string& snapshot, const KeptDataset* dataset) {
    drop_snapshots_.bind(1, seq).run();
    drop_entries_.bind(1, seq).run();
    add_snapshot(seq, snapshot);
    keep_dataset(dataset);
}

void KeptWrites::relabel(const std::string& name, const std::string& city) { relabel_.bind(1, name).bind(2, city).run(); }

}  // namespace ondaro
