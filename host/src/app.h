#pragma once

#include "assets.h"
#include "credential_store.h"
#include "options.h"
#include "platform/engine.h"

#include <optional>
#include <span>
#include <string>

namespace ondaro {

// Serves the page from `assets` on the host's scheme with its policy, opens the command
// channel to `store`, opens the main window and runs until it closes.
// Nothing on a normal end, else why the application could not run.
std::optional<std::string> run_app(Engine& engine, CredentialStore& store,
                                   std::span<const Asset> assets, const RunOptions& options);

}  // namespace ondaro
