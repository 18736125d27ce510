#pragma once

#include "dataset_apart.h"
#include "sqlite.h"
#include "transaction.h"

#include <cstdint>
#include <string>

namespace ondaro {

// The writes a kept business's file takes both as the page's actions are kept and as a sync
// server confirms them: one transaction and one set of statements on the file's connection,
// prepared once.
class KeptWrites {
public:
    explicit KeptWrites(Database& db);

    // Runs `change` in a transaction: kept whole or not at all (see Transactions).
    template <class Change>
    auto in_transaction(Change change) {
        return transactions_.run(std::move(change));
    }

    void add_entry(std::int64_t seq, const std::string& entry);
    void add_snapshot(std::int64_t seq, const std::string& snapshot);
    // `dataset` in place of the one kept before; nothing when there is none.
    void keep_dataset(const KeptDataset* dataset);
    // `snapshot` as the state after action `seq`, in place of every snapshot and action up to
    // it: opening never needs more.
    void snapshot_at(std::int64_t seq, const std::string& snapshot, const KeptDataset* dataset);
    void relabel(const std::string& name, const std::string& city);

private:
    Transactions transactions_;
    Statement insert_entry_, insert_snapshot_, drop_snapshots_, drop_entries_, keep_dataset_, relabel_;
};

}  // namespace ondaro
