#include "business_store.h"

#include "business_id.h"
#include "data_folder.h"
#include "file_lock.h"
#include "keep_error.h"
#include "open_business.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <utility>

namespace ondaro {
namespace {

std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr std::string_view kNotKept = "the business could not be kept: ";

bool exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

void remove_with_sidecars(const std::string& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) ::unlink((path + suffix).c_str());
}

}  // namespace

BusinessStore::BusinessStore(std::string folder) : folder_(std::move(folder)) {}

BusinessStore::~BusinessStore() = default;

std::string BusinessStore::file_of(std::string_view id) const {
    return path_in(folder_, std::string(id) + std::string(kBusinessFileSuffix));
}

std::vector<KeptBusiness> BusinessStore::list() const {
    struct Found {
        KeptBusiness business;
        std::int64_t created_at;
    };
    std::vector<Found> found;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder_, error);
    if (error == std::errc::no_such_file_or_directory) return {};
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::string id = business_id_of_file(entry->path().filename().string());
        std::error_code not_regular;
        if (id.empty() || !entry->is_regular_file(not_regular)) continue;
        try {
            auto summary = read_business_summary(entry->path().string());
            found.push_back({{std::move(id), std::move(summary.label)}, summary.created_at});
        } catch (const KeepError&) {
            // Not a business this program can open: opening it says why.
        }
    }
    if (error) throw KeepError("the businesses in `" + folder_ + "` could not be listed: " + error.message());
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.created_at != b.created_at ? a.created_at > b.created_at : a.business.id < b.business.id;
    });
    std::vector<KeptBusiness> businesses;
    for (auto& each : found) businesses.push_back(std::move(each.business));
    return businesses;
}

// The dataset a new business keeps: the one its snapshot brought, or the one it names, which
// can only be the dataset of the business whose page wrote it, open in this window.
std::optional<KeptDataset> BusinessStore::dataset_for_new(SnapshotToStore& snapshot) {
    if (!snapshot.names) return std::move(snapshot.dataset);
    auto held = open_ ? open_->writer->dataset() : std::nullopt;
    if (!held || held->name != *snapshot.names) {
        throw KeepError("the dataset its snapshot names is not kept with the business open here");
    }
    return held;
}

std::string BusinessStore::create(const BusinessLabel& label, std::string_view handed, const BusinessLink* link) {
    const std::string id = new_business_id();
    if (id.empty()) throw KeepError(std::string(kNotKept) + "no random id could be made");
    std::optional<KeptDataset> dataset;
    SnapshotToStore snapshot;
    try {
        snapshot = snapshot_to_store(handed);
        dataset = dataset_for_new(snapshot);
    } catch (const std::exception& error) {
        throw KeepError(std::string(kNotKept) + error.what());
    }
    // Built under a name no listing takes, then renamed: a crash midway leaves no half business.
    const std::string scratch = path_in(folder_, "." + id + ".new");
    try {
        make_private_folder(folder_);
        write_business_file(scratch, label, snapshot.bytes, dataset ? &*dataset : nullptr, now_ms(), link);
    } catch (const std::exception& error) {
        remove_with_sidecars(scratch);
        throw KeepError(std::string(kNotKept) + error.what());
    }
    if (::rename(scratch.c_str(), file_of(id).c_str()) != 0) {
        const KeepError error(std::string(kNotKept) + std::strerror(errno));
        remove_with_sidecars(scratch);
        throw error;
    }
    // The id is given out only once the file and its name are on disk.
    try {
        sync_folder(folder_);
    } catch (const KeepError& error) {
        throw KeepError(std::string(kNotKept) + error.what());
    }
    return id;
}

BusinessContents BusinessStore::open(std::string_view id) {
    // The business open now keeps taking actions until another one has opened in its place;
    // opening it again lets go of it first, since its own lock would refuse the second.
    if (open_ && open_->id == id) open_.reset();
    const std::string path = file_of(id);
    FileLock lock(path);
    switch (lock.outcome()) {
        case FileLock::Outcome::locked: break;
        case FileLock::Outcome::missing:
            throw KeepError("no kept business has the id `" + std::string(id) + "`");
        case FileLock::Outcome::held_elsewhere:
            throw KeepError("the business is open in another Ondaro window");
        case FileLock::Outcome::failed:
            throw KeepError("`" + path + "` could not be opened: " + lock.problem());
    }
    check_business_file(path);
    std::unique_ptr<BusinessWriter> writer;
    try {
        writer = std::make_unique<BusinessWriter>(path);
    } catch (const SqliteError& error) {
        throw KeepError("`" + path + "` could not be opened for writing: " + error.what());
    }
    auto contents = read_business(path);
    open_ = std::unique_ptr<OpenBusiness>(new OpenBusiness{std::string(id), path, std::move(lock), std::move(writer),
                                                           std::move(contents.snapshot), contents.link});
    contents.snapshot.clear();
    // Remembering is for the next start only: a business that opened stays open when the
    // note cannot be written, and the next start then offers the one remembered before.
    try {
        write_last_open(folder_, LastOpen{LastOpen::Kind::kept, std::string(id)});
    } catch (const KeepError&) {
    }
    return contents;
}

std::optional<std::string> BusinessStore::hand_over_snapshot(std::string_view id) {
    if (!open_ || open_->id != id) return std::nullopt;
    return std::exchange(open_->snapshot, std::nullopt);
}

std::int64_t BusinessStore::append(std::string_view id, std::span<const std::string> entries,
                                   const std::string* snapshot, const BusinessLabel* label) {
    if (!open_ || open_->id != id) {
        throw KeepError("the business `" + std::string(id) + "` is not open: open it first");
    }
    // Writing on after the file was deleted or replaced would be kept nowhere.
    if (!open_->lock.still_at(open_->path)) {
        throw KeepError("the actions were not kept: `" + open_->path + "` has been removed or replaced");
    }
    if (open_->link && (!entries.empty() || snapshot)) {
        throw KeepError("the actions were not kept: the business is connected to a sync server, which confirms its actions");
    }
    try {
        if (!snapshot) return open_->writer->append(entries, nullptr, nullptr, label);
        auto stored = snapshot_to_store(*snapshot);
        // A snapshot may only name the dataset this business keeps: no other is here to open it with.
        if (stored.names && stored.names != open_->writer->dataset_name()) {
            throw KeepError("the snapshot names a dataset this business does not keep");
        }
        return open_->writer->append(entries, &stored.bytes, stored.dataset ? &*stored.dataset : nullptr, label);
    } catch (const std::exception& error) {
        throw KeepError(std::string("the actions were not kept: ") + error.what());
    }
}

void BusinessStore::discard(std::string_view id) {
    if (open_ && open_->id == id) open_.reset();
    remove_with_sidecars(file_of(id));
}

std::optional<LastOpen> BusinessStore::last_open() const {
    auto last = read_last_open(folder_);
    if (last && last->kind == LastOpen::Kind::kept && !exists(file_of(last->name))) return std::nullopt;
    return last;
}

void BusinessStore::remember_sample(std::string_view name) {
    try {
        make_private_folder(folder_);
        write_last_open(folder_, LastOpen{LastOpen::Kind::demo, std::string(name)});
    } catch (const KeepError& error) {
        throw KeepError(std::string("the sample could not be remembered: ") + error.what());
    }
}

}  // namespace ondaro
