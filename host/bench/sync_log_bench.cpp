// Keeping a connected business's actions: one of the device's own put in the outbox, and
// those the server confirmed written to the journal with their pushes taken out of the
// outbox, one at a time and a hundred together (as a device catching up keeps them), each
// one transaction fsynced before it returns and before the page hears of them. The folder is a fresh one under TMPDIR (or /tmp): point TMPDIR at the disk to be measured.
#include "kept/business_store.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace ondaro;

const std::string kAction =
    nlohmann::json{{"type", "SEND_MESSAGE"}, {"orderId", "o101"}, {"text", "Packed and ready"}}.dump();

// A connected business open in a fresh folder, removed at the end.
class ConnectedBusiness {
public:
    ConnectedBusiness() : folder_(scratch()), businesses_(folder_) {
        id_ = businesses_.create({"Bench", "Pune"}, "{}");
        businesses_.open(id_);
        businesses_.connect(id_, {"ws://127.0.0.1:1/sync", "5f0c3a9e1b2d4c6f8a7e9d0b1c2a3f4e", "owner", 1, 0, 1}, "{}");
    }
    ~ConnectedBusiness() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    BusinessStore& store() { return businesses_; }
    const std::string& id() const { return id_; }

private:
    static std::string scratch() {
        std::string folder = (std::filesystem::temp_directory_path() / "ondaro-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data())) std::abort();
        return folder;
    }
    std::string folder_;
    BusinessStore businesses_;
    std::string id_;
};

void QueuePush(benchmark::State& state) {
    ConnectedBusiness business;
    std::int64_t cid = 0;
    for (auto _ : state) {
        const OutboxEntry push{++cid, kAction, 1700000000000 + cid};
        business.store().queue(business.id(), std::span(&push, 1));
    }
    state.SetItemsProcessed(state.iterations());
}

void ConfirmApplied(benchmark::State& state) {
    ConnectedBusiness business;
    const auto batch = state.range(0);
    std::int64_t seq = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<OutboxEntry> pushes;
        std::vector<ConfirmedEntry> confirmed;
        for (long n = 0; n < batch; ++n) {
            ++seq;
            pushes.push_back({seq, kAction, 1700000000000 + seq});
            const nlohmann::json entry{{"action", nlohmann::json::parse(kAction)}, {"at", 1700000000000 + seq},
                                       {"by", "owner"}, {"seq", seq}};
            confirmed.push_back({seq, entry.dump(), seq});
        }
        business.store().queue(business.id(), pushes);
        state.ResumeTiming();
        business.store().confirm(business.id(), confirmed);
    }
    state.SetItemsProcessed(state.iterations() * batch);
}

BENCHMARK(QueuePush)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ConfirmApplied)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
