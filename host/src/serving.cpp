/*
 * Turns a request path into the body, content type and policy to send, looking only in the given
 * asset table. The lookup ends at index.html, so an unknown path gets the page.
 */
#include "serving.h"

#include "content_types.h"
#include "url.h"

#include <array>

namespace ondaro {
namespace {

constexpr std::string_view kPage = "index.html";

bool ends_with(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

const Asset* resolve_request(std::span<const Asset> table, std::string_view request_path) {
    // The slash goes before decoding, so an encoded one at the end ("docs%2F") stays. "/docs/"
    // becomes "docs" and then tries docs, docs.html and docs/index.html.
    if (ends_with(request_path, "/")) request_path.remove_suffix(1);
    std::string path = percent_decode(request_path);
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    if (path.empty()) path = kPage;

    const std::array<std::string, 4> candidates = {path, path + ".html", path + "/index.html",
                                                   std::string(kPage)};
    for (const auto& candidate : candidates) {
        if (const Asset* hit = find_asset(table, candidate)) return hit;
    }
    return nullptr;
}

std::optional<WebAnswer> answer_request(std::span<const Asset> table, std::string_view request_path,
                                        std::string_view html_policy) {
    const Asset* asset = resolve_request(table, request_path);
    if (!asset) return std::nullopt;
    auto body = decompress(*asset);
    if (!body) return std::nullopt;
    // Judged by the asset found, not the path asked for: "/docs" answered by docs.html still
    // carries the policy.
    const bool html = ends_with(asset->path, ".html");
    return WebAnswer{std::move(*body), content_type_for(asset->path),
                     html ? std::string(html_policy) : std::string()};
}

}  // namespace ondaro
