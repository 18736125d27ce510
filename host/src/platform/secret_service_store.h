#pragma once

#include "../credential_store.h"

#include <chrono>

namespace ondaro {

// The freedesktop Secret Service (GNOME Keyring, KWallet) through libsecret. Every command
// gets one deadline for all its calls to the service; past it the store counts as timed out.
class SecretServiceStore final : public CredentialStore {
public:
    explicit SecretServiceStore(std::chrono::milliseconds deadline) : deadline_(deadline) {}

    std::unique_ptr<CredentialEntry> open(std::string_view service, std::string_view account,
                                          StoreAnswer& failure) override;

private:
    std::chrono::milliseconds deadline_;
};

}  // namespace ondaro
