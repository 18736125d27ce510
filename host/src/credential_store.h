#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ondaro {

// How the operating system's store answered.
enum class StoreStatus {
    done,        // read, stored or deleted
    no_entry,    // nothing is stored under the names
    no_storage,  // no usable storage: the platform store failed, or holds the entry locked
    refused,     // any other refusal
    timed_out,   // the store did not answer within the deadline
};

struct StoreAnswer {
    StoreStatus status = StoreStatus::done;
    std::string text;  // the secret read, or the store's own description of a failure
};

// One credential, named by service and account. Implementations never log the secret.
class CredentialEntry {
public:
    virtual ~CredentialEntry() = default;
    virtual StoreAnswer read() = 0;
    virtual StoreAnswer write(std::string_view secret) = 0;
    virtual StoreAnswer erase() = 0;  // no_entry when there was nothing to delete
};

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // The entry, or nothing with the reason in `failure`.
    virtual std::unique_ptr<CredentialEntry> open(std::string_view service, std::string_view account,
                                                  StoreAnswer& failure) = 0;
};

}  // namespace ondaro
