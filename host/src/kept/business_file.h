#pragma once

#include "business_link.h"
#include "dataset_apart.h"
#include "kept_writes.h"
#include "sqlite.h"
#include "sync_log.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ondaro {

// What the picker shows of a business, as the person typed it.
struct BusinessLabel {
    std::string name;
    std::string city;
};

struct BusinessSummary {
    BusinessLabel label;
    std::int64_t created_at = 0;  // milliseconds since the epoch
};

// Everything the page needs to stand the business up again.
struct BusinessContents {
    BusinessLabel label;
    std::string snapshot;              // the state after the first count - journal.size() actions,
                                       // naming the dataset the file keeps apart
    std::vector<std::string> journal;  // every action after it, oldest first
    std::int64_t count = 0;            // actions kept since the business was made; for a
                                       // connected one, the newest seq the server confirmed
    std::optional<BusinessLink> link;  // for a business connected to a sync server
    std::vector<OutboxEntry> outbox;   // its actions the server has not decided yet
};

// The SQL that keeps the dataset a file holds apart: its name (?1) and text (?2).
inline constexpr std::string_view kKeepDataset = "INSERT OR REPLACE INTO dataset (only, name, text) VALUES (1, ?1, ?2)";

// Writes a complete business file at `path`, which must not exist yet: made 0600, its
// content committed and in WAL mode before this returns. A business joined on a sync server
// comes with its `link`, and its snapshot is the state as of link->seq. Throws SqliteError.
void write_business_file(const std::string& path, const BusinessLabel& label, std::string_view snapshot,
                         const KeptDataset* dataset, std::int64_t created_at,
                         const BusinessLink* link = nullptr);

// These read without ever writing to the file. A file that is not a sound business file of
// a version this program reads is refused with a KeepError that names it and says why.
void check_business_file(const std::string& path);
BusinessSummary read_business_summary(const std::string& path);
BusinessContents read_business(const std::string& path);

// A business file open for appending; brings a file of an older version up to date first.
class BusinessWriter {
public:
    explicit BusinessWriter(const std::string& path);
    // Its sync log holds its writes by reference: a writer stays where it was made.
    BusinessWriter(const BusinessWriter&) = delete;
    BusinessWriter& operator=(const BusinessWriter&) = delete;

    // Adds `entries` after the actions kept so far, and `snapshot`, when given, as the state
    // after the last of them, with `dataset` in place of the one kept before when given, and
    // `label` as what the business is now called when given; the number of actions kept in
    // all. All or nothing. Throws SqliteError.
    std::int64_t append(std::span<const std::string> entries, const std::string* snapshot,
                        const KeptDataset* dataset, const BusinessLabel* label);
    // The dataset the file keeps apart; nothing in a file whose snapshots hold their own.
    std::optional<KeptDataset> dataset();
    std::optional<std::string> dataset_name();
    // What a business connected to a sync server keeps besides.
    SyncLog& sync() { return sync_; }

private:
    Database db_;
    KeptWrites writes_;
    Statement count_, dataset_, dataset_name_;
    SyncLog sync_;
};

}  // namespace ondaro
