#pragma once

#include "business_files.h"
#include "credential_store.h"
#include "kept/business_store.h"

namespace ondaro {

// What the host's commands work on.
struct Services {
    CredentialStore& credentials;
    BusinessStore& businesses;
    BusinessFiles& files;
};

}  // namespace ondaro
