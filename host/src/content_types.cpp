/*
 * Chooses a Content-Type by cutting the extension out of a path, lower-casing it and scanning a
 * short table for an exact match. The views returned point at string literals, so they outlive the
 * path asked about.
 */
#include "content_types.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ondaro {
namespace {

struct ContentType {
    std::string_view extension;
    std::string_view type;
};

const ContentType kContentTypes[] = {
    {"html", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"md", "text/markdown; charset=utf-8"},
    {"txt", "text/plain; charset=utf-8"},
    {"wasm", "application/wasm"},
    {"woff2", "font/woff2"},
    {"woff", "font/woff"},
    {"ttf", "font/ttf"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"ico", "image/x-icon"},
};

constexpr std::string_view kUnknown = "application/octet-stream";

std::string extension_of(std::string_view path) {
    const auto slash = path.find_last_of('/');
    // The last segment is isolated first, so a dot in a folder name does not count: `v1.2/readme`
    // has no extension, while `v1.2/app.JS` gives `js`.
    const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return {};
    std::string extension(name.substr(dot + 1));
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char above 0x7F can become.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

std::string_view content_type_for(std::string_view path) {
    const std::string extension = extension_of(path);
    for (const auto& entry : kContentTypes) {
        if (entry.extension == extension) return entry.type;
    }
    return kUnknown;
}

}  // namespace ondaro
