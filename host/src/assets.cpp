/*
 * Looks a request path up in the packed table and unpacks the file found, with a null pointer or
 * nothing on failure.
 */
#include "assets.h"

#include <brotli/decode.h>

#include <algorithm>

namespace ondaro {

const Asset* find_asset(std::span<const Asset> table, std::string_view path) {
    // An empty path becomes "/", and "css\a.css" becomes "/css/a.css".
    std::string key = path.empty() || (path.front() != '/' && path.front() != '\\') ? "/" : "";
    key += path;
    std::replace(key.begin(), key.end(), '\\', '/');
    const auto hit = std::find_if(table.begin(), table.end(),
                                  [&](const Asset& asset) { return asset.path == key; });
    return hit == table.end() ? nullptr : &*hit;
}

std::optional<std::string> decompress(const Asset& asset) {
    std::string out(asset.size, '\0');
    std::size_t out_size = out.size();
    const BrotliDecoderResult result = BrotliDecoderDecompress(
        asset.compressed.size(), asset.compressed.data(), &out_size,
        reinterpret_cast<std::uint8_t*>(out.data()));
    // The size goes in as capacity and comes back as bytes written: a longer stream fails for lack
    // of room, a shorter one fails the comparison.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || out_size != asset.size) return std::nullopt;
    return out;
}

}  // namespace ondaro
