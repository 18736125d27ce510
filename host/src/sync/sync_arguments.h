#pragma once

#include "../keep_arguments.h"
#include "../kept/business_link.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ondaro {

// A sync server's address, checked by server_address: the URL the host connects to.
std::string server_url(const CommandArguments& arguments, std::string_view name);

// The device's actions to send, [{cid, action, at, seq}]: cids from `next_cid` up, each above the
// one before; each action an object whose push frame fits in what the server takes.
std::vector<OutboxEntry> pushes(const CommandArguments& arguments, std::string_view name, std::int64_t next_cid);

// A person's id, as the state gives it.
const std::string& person(const CommandArguments& arguments, std::string_view name);

// An invite code as typed: the server ignores case and dashes.
const std::string& invite_code(const CommandArguments& arguments, std::string_view name);

}  // namespace ondaro
