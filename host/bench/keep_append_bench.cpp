// Keeping actions through the command channel, as the page hands them over: a batch of one
// action and a batch of a hundred, each one transaction fsynced before the reply. The folder
// is a fresh one under TMPDIR (or /tmp): point TMPDIR at the disk to be measured.
#include "command_channel.h"
#include "../tests/scripted_chooser.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace ondaro;
using nlohmann::json;

class NoCredentials final : public CredentialStore {
public:
    std::unique_ptr<CredentialEntry> open(std::string_view, std::string_view, StoreAnswer& failure) override {
        failure = {StoreStatus::no_storage, "not measured"};
        return nullptr;
    }
};

std::string call(std::string_view command, const json& args) {
    return json{{"cmd", command}, {"args", args}}.dump();
}

void AppendBatch(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "ondaro-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    NoCredentials credentials;
    {
        BusinessStore businesses(folder);
        ScriptedChooser chooser;
        BusinessFiles files(chooser);
        Services services{credentials, businesses, files};
        const CallSource main{"main", "ondaro://app"};
        const auto dispatch = [&](std::string_view command, const json& args) {
            return dispatch_command(call(command, args), main, "ondaro://app", services);
        };
        const std::string id = dispatch("keep_create", {{"name", "Bench"}, {"city", "Pune"}, {"snapshot", "e30="}})
                                   .value.value("id", std::string());
        dispatch("keep_open", {{"id", id}});
        const auto batch = state.range(0);
        auto entries = json::array();
        for (long n = 0; n < batch; ++n) {
            entries.push_back(json{{"action", {{"type", "SEND_MESSAGE"}, {"orderId", "o101"}, {"text", "Packed and ready"}}},
                                   {"at", 1700000000000 + n}}.dump());
        }
        const std::string message = call("keep_append", {{"id", id}, {"entries", entries}});
        for (auto _ : state) {
            const Reply reply = dispatch_command(message, main, "ondaro://app", services);
            if (!reply.ok) state.SkipWithError(reply.value.dump().c_str());
        }
        state.SetItemsProcessed(state.iterations() * batch);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(AppendBatch)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
