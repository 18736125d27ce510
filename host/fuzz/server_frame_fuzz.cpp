// Any text as a frame from a sync server and as a server address a person typed: reading
// never throws, a frame read has every member the host then reads, of its kind, and an
// address accepted is one the host may connect to.
#include "sync/frames.h"
#include "sync/server_address.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace {

using namespace ondaro;

// The member is looked for first, since indexing a const object needs the key to be there. 1.0 is
// a float and fails; 9223372036854775808 is held unsigned, turns negative as an int64 and fails
// too.
bool is_whole(const nlohmann::json& frame, const char* name) {
    return frame.contains(name) && frame[name].is_number_integer() && frame[name].get<std::int64_t>() >= 0;
}

bool is_text(const nlohmann::json& frame, const char* name) { return frame.contains(name) && frame[name].is_string(); }

void check_frame(const std::string& text) {
    const auto read = read_server_frame(text);
    // The text alternative is a refusal, which has to carry a reason; there is no frame to look at
    // after it.
    if (const auto* problem = std::get_if<std::string>(&read)) {
        if (problem->empty()) __builtin_trap();
        return;
    }
    const auto& frame = std::get<nlohmann::json>(read);
    // get_ref throws when the type is not a string, and nothing here catches it, so such a frame
    // ends the run as a failure too.
    const auto& type = frame["type"].get_ref<const std::string&>();
    // A snapshot and a refusal's text may be left out, but must be strings when present. A type
    // not named here passes without further demands.
    const bool sound =
        type == "applied"   ? is_whole(frame, "seq") && is_whole(frame, "device") && is_whole(frame, "cid") &&
                                  is_whole(frame, "at") && is_text(frame, "by") && frame["action"].is_object()
        : type == "welcome" ? is_text(frame, "business") && is_whole(frame, "seq") && is_whole(frame, "device") &&
                                  is_text(frame, "person") && is_text(frame, "name") && is_text(frame, "city") &&
                                  (!frame.contains("snapshot") || frame["snapshot"].is_string())
        : type == "refused" ? is_whole(frame, "cid") && (!frame.contains("text") || frame["text"].is_string())
        : type == "error"   ? is_text(frame, "reason")
                            : true;
    if (!sound) __builtin_trap();
}

void check_address(const std::string& typed) {
    const auto address = server_address(typed);
    const auto* accepted = std::get_if<ServerAddress>(&address);
    // Refusing an address is a fair answer to any text; only accepted ones are held to the rules
    // below.
    if (!accepted) return;
    const auto& url = accepted->url;
    if (!url.ends_with("/sync")) __builtin_trap();
    if (url.starts_with("ws://")) {
        const auto host = url.substr(5, url.find_first_of(":/", url.starts_with("ws://[") ? url.find(']') : 5) - 5);
        if (host != "localhost" && host != "[::1]" && !host.starts_with("127.")) __builtin_trap();
    } else if (!url.starts_with("wss://")) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    check_frame(text);
    check_address(text);
    return 0;
}
