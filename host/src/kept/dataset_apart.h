#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ondaro {

// A business's dataset as loaded, as its file keeps it: once, under a name the snapshots
// hold in its place. It is the largest part of a snapshot and never changes, so the page
// is handed a snapshot that only names it.
struct KeptDataset {
    std::string name;
    std::string text;
};

// A snapshot the page handed over, as the host stores it.
struct SnapshotToStore {
    std::string bytes;                   // what the page is handed when it opens the business
    std::optional<KeptDataset> dataset;  // a dataset it brought whole, now named in `bytes`
    std::optional<std::string> names;    // the dataset held apart it names, which must be kept
};

// A snapshot that brings its dataset whole gives it up under a fresh name and holds that
// name in its place; one that names a dataset held apart, and one whose parts cannot be
// told (nothing the core wrote), are stored as they came. Throws KeepError when no fresh
// name can be made.
SnapshotToStore snapshot_to_store(std::string_view handed);

}  // namespace ondaro
