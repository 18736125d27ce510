#pragma once

#include "business_file.h"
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
    // be the one it names.
    std::string create(const BusinessLabel& label, std::string_view snapshot);
    // Opens the business for appending (closing the one open before) and remembers it. The
    // contents come without the snapshot, which waits for hand_over_snapshot.
    BusinessContents open(std::string_view id);
    // The snapshot the open business was opened with, once; nothing for another id.
    std::optional<std::string> hand_over_snapshot(std::string_view id);
    // Appends to the open business, renaming it in the same transaction when `label` is
    // given; the number of actions kept in all.
    std::int64_t append(std::string_view id, std::span<const std::string> entries,
                        const std::string* snapshot, const BusinessLabel* label = nullptr);
    // The business to start on: a kept one only while its file is still there.
    std::optional<LastOpen> last_open() const;
    void remember_sample(std::string_view name);

private:
    struct OpenBusiness;

    std::string file_of(std::string_view id) const;
    std::optional<KeptDataset> dataset_for_new(SnapshotToStore& snapshot);

    std::string folder_;
    std::unique_ptr<OpenBusiness> open_;
};

}  // namespace ondaro
