#pragma once

#include "business_files.h"
#include "credential_store.h"
#include "kept/business_store.h"
#include "papers.h"
#include "sync/sync_commands.h"

namespace ondaro {

// What the host's commands work on.
struct Services {
    CredentialStore& credentials;
    BusinessStore& businesses;
    BusinessFiles& files;
    // The sync server's connection; a host without one (the tests of other commands, the
    // fuzz target) refuses the sync commands.
    SyncCommands* sync = nullptr;
    // Bills and books saved in the documents folder; a host without them refuses the paper
    // commands.
    Papers* papers = nullptr;
};

}  // namespace ondaro
