#pragma once

#include "../credential_store.h"

#include <optional>
#include <string>
#include <string_view>

namespace ondaro {

// A connected business's session lives in the credential store under this service, with
// the kept business's id as the account: never in its file, a log, or the page.
inline constexpr std::string_view kSessionService = "ondaro-sync";

struct SessionRead {
    std::optional<std::string> session;  // nothing when none is kept or the store failed
    bool missing = false;                // the store answered that none is kept
    std::string problem;                 // the store's failure, when it failed
};

SessionRead read_session(CredentialStore& store, std::string_view id);
// Nothing when kept, else the store's failure.
std::optional<std::string> keep_session(CredentialStore& store, std::string_view id, std::string_view session);
void erase_session(CredentialStore& store, std::string_view id);

}  // namespace ondaro
