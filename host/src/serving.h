#pragma once

#include "assets.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ondaro {

struct WebAnswer {
    std::string body;
    std::string_view content_type;
    std::string policy;  // Content-Security-Policy; empty for everything but HTML
};

// The asset a request path names: one trailing "/" removed, percent-decoded, leading "/"
// dropped, empty meaning index.html; then the path itself, path + ".html",
// path + "/index.html" and index.html in turn. Nothing only when the table has no page.
const Asset* resolve_request(std::span<const Asset> table, std::string_view request_path);

// Nothing means "not found".
std::optional<WebAnswer> answer_request(std::span<const Asset> table, std::string_view request_path,
                                        std::string_view html_policy);

}  // namespace ondaro
