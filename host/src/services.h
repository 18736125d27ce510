#pragma once

#include "credential_store.h"
#include "kept/business_store.h"

namespace ondaro {

// What the host's commands work on.
struct Services {
    CredentialStore& credentials;
    BusinessStore& businesses;
};

}  // namespace ondaro
