#pragma once

#include "../kept/business_link.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ondaro {

// The largest frames each end takes: a server frame can carry a whole business.
inline constexpr std::size_t kLargestServerFrame = std::size_t(256) << 20;
inline constexpr std::size_t kLargestCreateFrame = std::size_t(64) << 20;
inline constexpr std::size_t kLargestClientFrame = std::size_t(1) << 20;

// A text frame from the server as a JSON object whose `type` is one the host knows, with
// the members the host reads of it present and of their kinds; the sentence saying what is
// wrong with any other. Members the host does not read are the page's to check.
std::variant<nlohmann::json, std::string> read_server_frame(std::string_view text);

// The frames the host sends.
// The snapshot's bytes, and the dataset's text when the snapshot only names it.
std::string create_frame(std::string_view snapshot, const std::optional<std::string>& dataset);
std::string join_frame(std::string_view code);
std::string hello_frame(std::string_view business, std::string_view session, std::int64_t seq);
std::string push_frame(const OutboxEntry& push);
std::string person_frame(std::string_view type, std::string_view person);  // invite, revoke

}  // namespace ondaro
