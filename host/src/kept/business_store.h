#pragma once

#include "business_file.h"
#include "business_link.h"
#include "last_open.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ondaro {

struct KeptBusiness {
    std::string id;
    BusinessLabel label;
};

// The kept businesses of one data folder, one file each, named by id. Ids reaching this class
// have been checked with is_business_id, so a path is only ever built from an id it made.
// At most one business is open at a time, and it stays locked against other processes while
// it is. Every failure is thrown as KeepError.
class BusinessStore {
public:
    explicit BusinessStore(std::string folder);
    ~BusinessStore();

    const std::string& folder() const { return folder_; }

    // Newest made first; a file that is not a sound business file is left out, and left alone.
    std::vector<KeptBusiness> list() const;
    // A new business holding `snapshot` and no actions yet; its id. A snapshot that names its
    // dataset instead of bringing it takes the dataset of the business open now, which must
    // be the one it names. A business joined on a sync server comes with its link.
    std::string create(const BusinessLabel& label, std::string_view snapshot, const BusinessLink* link = nullptr);
    // Removes a business just made that was never opened.
    void discard(std::string_view id);
    // Opens the business for appending (closing the one open before) and remembers it. The
    // contents come without the snapshot, which waits for hand_over_snapshot.
    BusinessContents open(std::string_view id);
    // The snapshot the open business was opened with, once; nothing for another id.
    std::optional<std::string> hand_over_snapshot(std::string_view id);
    // Appends to the open business, renaming it in the same transaction when `label` is
    // given; the number of actions kept in all. A connected business takes no actions this
    // way: only those the server confirmed are kept, as it confirms them.
    std::int64_t append(std::string_view id, std::span<const std::string> entries,
                        const std::string* snapshot, const BusinessLabel* label = nullptr);
    // The business to start on: a kept one only while its file is still there.
    std::optional<LastOpen> last_open() const;
    void remember_sample(std::string_view name);

    // The open business connected to a sync server. Each of these needs `id` open; all but
    // connect need it connected. Each change is one transaction.
    // Its link; nothing when it is not open or not connected.
    std::optional<BusinessLink> link(std::string_view id) const;
    // The text of the dataset `handed` names, which the server needs beside the snapshot;
    // nothing when the snapshot carries its dataset itself.
    std::optional<std::string> dataset_named_by(std::string_view id, std::string_view handed);
    // Connects the business: it starts over from `snapshot` with no journal and no outbox.
    void connect(std::string_view id, const BusinessLink& link, std::string_view snapshot);
    // Keeps the device's own actions until the server decides them; how many wait in all.
    std::int64_t queue(std::string_view id, std::span<const OutboxEntry> pushes);
    std::vector<OutboxEntry> outbox(std::string_view id);
    // Keeps actions the server confirmed, numbered on from the newest kept, in one transaction.
    void confirm(std::string_view id, std::span<const ConfirmedEntry> entries);
    void drop_push(std::string_view id, std::int64_t cid);
    // The confirmed state as of `seq`, no newer than the link's, in place of everything up to it.
    void compact(std::string_view id, std::int64_t seq, std::string_view snapshot);
    // The server's state as of `seq` in place of everything held; the outbox stays but for
    // the pushes up to cid `decided`, which the server has decided already.
    void start_over(std::string_view id, std::int64_t seq, std::string_view snapshot, std::int64_t decided);
    // The device, person and label the server's welcome gave.
    void relink(std::string_view id, std::int64_t device, const std::string& person, const BusinessLabel& label);

private:
    struct OpenBusiness;
    OpenBusiness& connected(std::string_view id) const;
    OpenBusiness& opened(std::string_view id) const;

    std::string file_of(std::string_view id) const;
    std::optional<KeptDataset> dataset_for_new(SnapshotToStore& snapshot);

    std::string folder_;
    std::unique_ptr<OpenBusiness> open_;
};

}  // namespace ondaro
