// Any message on the command channel, from any window and origin, over a store that
// gives any answer: a caller that is not allowed never reaches the store, and every
// refusal says why.
#include "command_channel.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider bytes(data, size);
    const auto status = static_cast<StoreStatus>(bytes.ConsumeIntegralInRange(0, 4));
    FixedStore store(StoreAnswer{status, bytes.ConsumeRandomLengthString(40)}, bytes.ConsumeBool());
    const std::string window = bytes.ConsumeBool() ? "main" : bytes.ConsumeRandomLengthString(10);
    const std::string origin = bytes.ConsumeBool() ? std::string(kAppOrigin) : bytes.ConsumeRandomLengthString(20);
    const std::string message = bytes.ConsumeRemainingBytesAsString();

    const Reply reply = dispatch_command(message, CallSource{window, origin}, kAppOrigin, store);

    const bool allowed = window == "main" && origin == kAppOrigin;
    if (!allowed && store.openings > 0) __builtin_trap();
    if (!reply.ok && (!reply.value.is_string() || reply.value.get_ref<const std::string&>().empty())) __builtin_trap();
    return 0;
}
