// Any message on the command channel, from any window and origin, over a credential store
// that gives any answer, a folder of kept businesses, file dialogs, a sync server, a printer
// that never answers and a launcher: a caller that is not allowed never reaches any of them,
// and every refusal says why.
#include "command_channel.h"
#include "../tests/scripted_chooser.h"
#include "../tests/scripted_launcher.h"
#include "../tests/scripted_printer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace ondaro;

constexpr std::string_view kAppOrigin = "ondaro://app";

// Answers every operation with the one answer it was given, and counts its openings.
class FixedStore final : public CredentialStore {
public:
    explicit FixedStore(StoreAnswer answer, bool opens) : answer_(std::move(answer)), opens_(opens) {}
    int openings = 0;

    std::unique_ptr<CredentialEntry> open(std::string_view, std::string_view, StoreAnswer& failure) override {
        ++openings;
        if (!opens_) {
            failure = answer_;
            return nullptr;
        }
        return std::make_unique<Entry>(answer_);
    }

private:
    struct Entry final : CredentialEntry {
        explicit Entry(StoreAnswer answer) : answer(std::move(answer)) {}
        StoreAnswer read() override { return answer; }
        StoreAnswer write(std::string_view) override { return answer; }
        StoreAnswer erase() override { return answer; }
        StoreAnswer answer;
    };

    StoreAnswer answer_;
    bool opens_;
};

// A network on which no connection is ever made, and time that never passes: a sync command
// reaches no further than its checks and the kept businesses.
class NoNetwork final : public SyncTransport, public Timers {
public:
    int opened = 0;

    std::unique_ptr<SyncSocket> open(const std::string&, std::size_t, SocketHandlers) override {
        ++opened;
        return std::make_unique<Silent>();
    }
    std::unique_ptr<TimerCall> after(std::chrono::milliseconds, std::function<void()>) override {
        return std::make_unique<Never>();
    }
    std::unique_ptr<TimerCall> soon(std::function<void()>) override { return std::make_unique<Never>(); }

private:
    struct Silent final : SyncSocket {
        void send(std::string_view) override {}
        void close(int, std::string_view) override {}
    };
    struct Never final : TimerCall {};
};

// One data folder for the whole run, removed when it ends. Never destroyed itself, so that
// it is still there for the removal at exit.
const std::string& data_folder() {
    static const std::string* const folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "ondaro-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(data_folder(), ignored);
        });
        return new std::string(pattern);
    }();
    return *folder;
}

// Everything in the folder, sizes and times included, so that any write shows.
std::string folder_state() {
    std::string state;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data_folder(), ignored)) {
        state += entry.path().string();
        state += ':' + std::to_string(entry.is_regular_file(ignored) ? entry.file_size(ignored) : 0);
        state += ':' + std::to_string(entry.last_write_time(ignored).time_since_epoch().count()) + '\n';
    }
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider bytes(data, size);
    const auto status = static_cast<StoreStatus>(bytes.ConsumeIntegralInRange(0, 4));
    FixedStore store(StoreAnswer{status, bytes.ConsumeRandomLengthString(40)}, bytes.ConsumeBool());
    const std::string window = bytes.ConsumeBool() ? "main" : bytes.ConsumeRandomLengthString(10);
    const std::string origin = bytes.ConsumeBool() ? std::string(kAppOrigin) : bytes.ConsumeRandomLengthString(20);
    const std::string message = bytes.ConsumeRemainingBytesAsString();

    static BusinessStore businesses(data_folder());
    ScriptedChooser chooser;
    BusinessFiles files(chooser);
    NoNetwork network;
    SyncCommands sync(SyncPlatform{network, network, store, businesses});
    ScriptedPrinter printer;
    ScriptedLauncher launcher;
    Papers papers(printer, launcher, network, data_folder() + "/Documents");
    Services services{store, businesses, files, &sync, &papers};
    const bool allowed = window == "main" && origin == kAppOrigin;
    const std::string before = allowed ? std::string() : folder_state();

    const Reply reply = dispatch_command(message, CallSource{window, origin}, kAppOrigin, services);

    if (!allowed && (store.openings > 0 || !chooser.asked.empty() || network.opened > 0 || !printer.asked.empty() ||
                     !launcher.opened.empty())) {
        __builtin_trap();
    }
    // A dialog the person never answers leaves the command waiting, and its reply is
    // answered as such.
    chooser.answer(std::nullopt);
    if (!allowed && folder_state() != before) __builtin_trap();
    if (!reply.ok && (!reply.value.is_string() || reply.value.get_ref<const std::string&>().empty())) __builtin_trap();
    return 0;
}
