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
    // Hands the answer to `reply` before it returns, or later for a command that opens a dialog.
    void (*run)(const nlohmann::json& args, Services& services, ReplyTo reply);
};

// Every command the host answers.
std::span<const Command> host_commands();

// Runs one call from the page, {"cmd": name, "args": {...}}, once the caller is allowed it,
// and hands its answer to `reply`: at once, or once the person has closed the dialog the
// command opened. A refused call is answered at once.
void dispatch_command(std::string_view message, const CallSource& caller, std::string_view app_origin,
                      Services& services, ReplyTo reply);

// The answer, for a caller that needs it at once: a command whose dialog is still open when
// it returns is answered as not answered yet.
Reply dispatch_command(std::string_view message, const CallSource& caller,
                       std::string_view app_origin, Services& services);

}  // namespace ondaro
