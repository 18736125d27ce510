#include "dataset_apart.h"

#include "business_id.h"
#include "keep_error.h"
#include "keep/snapshot_frame.h"

namespace ondaro {

SnapshotToStore snapshot_to_store(std::string_view handed) {
    const auto frame = frameOf(handed);
    if (!frame || frame->dataset.empty()) return {std::string(handed), std::nullopt, std::nullopt};
    if (const auto name = keptApartNameIn(frame->dataset)) {
        return {std::string(handed), std::nullopt, std::string(*name)};
    }
    // Names are made as business ids are: random, so that no two datasets share one.
    std::string name = new_business_id();
    if (name.empty()) throw KeepError("no random name could be made for the business's dataset");
    std::string bytes(frame->state);
    bytes += keptApartPart(name);
    return {std::move(bytes), KeptDataset{std::move(name), std::string(frame->dataset)}, std::nullopt};
}

}  // namespace ondaro
