/*
 * Carries out the changes that a business connected to a sync server makes to its file. Each
 * change first gets the open business through opened or connected, which throw when the id is not
 * the open one or its file is gone from its path. The writing itself is left to the writer's sync
 * log, run inside keeping so that database failures come out as KeepError. The link held in memory
 * is changed only after the file has taken the write, so a throw leaves it as it was.
 */
#include "business_store.h"

#include "keep/snapshot_frame.h"
#include "keep_error.h"
#include "open_business.h"

namespace ondaro {
namespace {

constexpr std::string_view kNotKept = "the business's connection to its server could not be kept: ";

// Runs one change of the sync log; a failure of the file becomes the store's error.
template <class Change>
auto keeping(Change change) {
    try {
        // Only SqliteError is reworded; a KeepError thrown inside a change, such as a refused
        // dataset name, passes through with its own message.
        return change();
    } catch (const SqliteError& error) {
        throw KeepError(std::string(kNotKept) + error.what());
    }
}

}  // namespace

BusinessStore::OpenBusiness& BusinessStore::opened(std::string_view id) const {
    if (!open_ || open_->id != id) throw KeepError("the business `" + std::string(id) + "` is not open: open it first");
    // Checked on each call, since the file can be removed or replaced at any moment while open,
    // and the connection would go on writing to a file this path no longer names.
    if (!open_->lock.still_at(open_->path)) {
        throw KeepError(std::string(kNotKept) + "`" + open_->path + "` has been removed or replaced");
    }
    return *open_;
}

BusinessStore::OpenBusiness& BusinessStore::connected(std::string_view id) const {
    auto& business = opened(id);
    if (!business.link) throw KeepError("the business is not connected to a sync server");
    return business;
}

// Unlike opened, this answers with nothing instead of throwing, and does not check that the file
// is still in place.
std::optional<BusinessLink> BusinessStore::link(std::string_view id) const {
    if (!open_ || open_->id != id) return std::nullopt;
    return open_->link;
}

std::optional<std::string> BusinessStore::dataset_named_by(std::string_view id, std::string_view handed) {
    auto& business = opened(id);
    const auto frame = frameOf(handed);
    // A snapshot that cannot be split into parts and one that carries its dataset whole both give
    // no name here.
    const auto name = frame ? keptApartNameIn(frame->dataset) : std::nullopt;
    if (!name) return std::nullopt;
    return keeping([&] {
        auto dataset = business.writer->dataset();
        if (!dataset || dataset->name != *name) {
            throw KeepError("the dataset its snapshot names is not kept with the business open here");
        }
        return std::move(dataset->text);
    });
}

void BusinessStore::connect(std::string_view id, const BusinessLink& link, std::string_view snapshot) {
    auto& business = opened(id);
    if (business.link) throw KeepError("the business is connected to a sync server already");
    keeping([&] {
        auto stored = snapshot_to_store(snapshot);
        // A snapshot that brought its dataset has no names set and passes; one that only names it
        // must match the name in the file, or its state would refer to text the file lacks.
        if (stored.names && stored.names != business.writer->dataset_name()) {
            throw KeepError("the snapshot names a dataset this business does not keep");
        }
        business.writer->sync().start(link, stored.bytes, stored.dataset ? &*stored.dataset : nullptr);
    });
    business.link = link;
}

std::int64_t BusinessStore::queue(std::string_view id, std::span<const OutboxEntry> pushes) {
    auto& business = connected(id);
    const auto waiting = keeping([&] { return business.writer->sync().queue(pushes); });
    // The next cid only moves forward: with next_cid 5, a last push of cid 7 makes it 8, while a
    // last push of cid 3 leaves it at 5.
    if (!pushes.empty()) business.link->next_cid = std::max(business.link->next_cid, pushes.back().cid + 1);
    return waiting;
}

std::vector<OutboxEntry> BusinessStore::outbox(std::string_view id) {
    auto& business = connected(id);
    return keeping([&] { return business.writer->sync().outbox(); });
}

void BusinessStore::confirm(std::string_view id, std::span<const ConfirmedEntry> entries) {
    auto& business = connected(id);
    auto newest = business.link->seq;
    // The whole run is checked before anything is written. With 10 as the newest, 11 and 12 pass
    // and make it 12, but 11 and 13 throw and keep neither.
    for (const auto& entry : entries) {
        if (entry.seq != newest + 1) {
            throw KeepError(std::string(kNotKept) + "action " + std::to_string(entry.seq) +
                            " does not follow action " + std::to_string(newest));
        }
        newest = entry.seq;
    }
    keeping([&] { business.writer->sync().confirm(entries); });
    business.link->seq = newest;
}

void BusinessStore::drop_push(std::string_view id, std::int64_t cid) {
    auto& business = connected(id);
    keeping([&] { business.writer->sync().drop_push(cid); });
}

void BusinessStore::compact(std::string_view id, std::int64_t seq, std::string_view snapshot) {
    auto& business = connected(id);
    // Equal is allowed: with 12 as the newest, 9 and 12 pass and 13 throws. The link's seq stays
    // put, since compacting confirms no new action.
    if (seq > business.link->seq) {
        throw KeepError("the snapshot is of action " + std::to_string(seq) + ", and the newest kept is action " +
                        std::to_string(business.link->seq));
    }
    keeping([&] {
        auto stored = snapshot_to_store(snapshot);
        if (stored.names && stored.names != business.writer->dataset_name()) {
            throw KeepError("the snapshot names a dataset this business does not keep");
        }
        business.writer->sync().compact(seq, stored.bytes, stored.dataset ? &*stored.dataset : nullptr);
    });
}

void BusinessStore::start_over(std::string_view id, std::int64_t seq, std::string_view snapshot,
                               std::int64_t decided) {
    auto& business = connected(id);
    // Changed on a copy, so a refused snapshot or a failed write leaves the held link at its old
    // seq.
    auto link = *business.link;
    link.seq = seq;
    keeping([&] {
        auto stored = snapshot_to_store(snapshot);
        // Even the name of the dataset kept now is refused, because this state replaces what is
        // held and has to bring its own.
        if (stored.names) throw KeepError("the server's snapshot does not bring its dataset");
        business.writer->sync().start_over(link, stored.bytes, stored.dataset ? &*stored.dataset : nullptr, decided);
    });
    business.link = link;
}

void BusinessStore::relink(std::string_view id, std::int64_t device, const std::string& person,
                           const BusinessLabel& label) {
    auto& business = connected(id);
    auto link = *business.link;
    link.device = device;
    link.person = person;
    keeping([&] { business.writer->sync().relink(link, label.name, label.city); });
    business.link = link;
}

}  // namespace ondaro
