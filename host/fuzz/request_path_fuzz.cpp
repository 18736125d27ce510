// Any path the web view may ask the application's scheme for: it is answered from the
// packed table or not at all, never from anywhere else, and never with a broken body.
#include "assets.h"
#include "serving.h"
#include "url.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ondaro;
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const auto table = embedded_assets();

    const Asset* asset = resolve_request(table, path);
    if (asset && (asset < table.data() || asset >= table.data() + table.size())) __builtin_trap();

    if (const auto answer = answer_request(table, path, "default-src 'self'")) {
        if (!asset || answer->body.size() != asset->size) __builtin_trap();
        const bool html = asset->path.ends_with(".html");
        if (html == answer->policy.empty()) __builtin_trap();  // the policy goes with HTML only
    }

    if (percent_decode(percent_encode(path)) != path) __builtin_trap();
    for (const char c : origin_of(path)) {
        if (c >= 'A' && c <= 'Z') __builtin_trap();
    }
    return 0;
}
