#pragma once

#include <string_view>

namespace ondaro {

// The Content-Type for a served path, by its extension; application/octet-stream when unknown.
std::string_view content_type_for(std::string_view path);

}  // namespace ondaro
