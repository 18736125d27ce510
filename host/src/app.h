#pragma once

#include "assets.h"
#include "options.h"
#include "platform/engine.h"
#include "services.h"

#include <optional>
#include <span>
#include <string>

namespace ondaro {

// Serves the page from `assets` on the host's scheme with its policy, opens the command
// channel to `services`, opens the main window on the business to start with and runs
// until it closes. Nothing on a normal end, else why the application could not run.
std::optional<std::string> run_app(Engine& engine, Services& services,
                                   std::span<const Asset> assets, const RunOptions& options);

}  // namespace ondaro
