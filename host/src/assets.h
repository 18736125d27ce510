#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ondaro {

// One file of the page, carried inside the executable.
struct Asset {
    std::string_view path;                      // under the application origin, always starting with "/"
    std::span<const unsigned char> compressed;  // Brotli
    std::size_t size;                           // bytes once decompressed
};

// The table compiled into the executable; a source written by ondaro-pack-assets defines it.
std::span<const Asset> embedded_assets();

// Exact lookup; back-slashes count as forward slashes and a missing leading "/" is supplied.
const Asset* find_asset(std::span<const Asset> table, std::string_view path);

// Nothing when the stored bytes are not a Brotli stream of the recorded size.
std::optional<std::string> decompress(const Asset& asset);

}  // namespace ondaro
