#pragma once

#include "permissions.h"
#include "reply.h"
#include "services.h"

#include <nlohmann/json.hpp>

#include <span>
#include <string_view>

namespace ondaro {

struct Command {
    std::string_view name;
    Reply (*run)(const nlohmann::json& args, Services& services);
};

// Every command the host answers.
std::span<const Command> host_commands();

// Runs one call from the page, {"cmd": name, "args": {...}}, once the caller is allowed it.
Reply dispatch_command(std::string_view message, const CallSource& caller,
                       std::string_view app_origin, Services& services);

}  // namespace ondaro
