/*
 * Reads, writes and erases a business's session, with one helper opening its entry in the
 * credential store.
 */
#include "session.h"

namespace ondaro {
namespace {

template <class Use>
StoreAnswer on_entry(CredentialStore& store, std::string_view id, Use use) {
    // When no entry opens, `use` does not run and this answer is returned in its place, so callers
    // handle both failures alike.
    StoreAnswer failure;
    const auto entry = store.open(kSessionService, id, failure);
    return entry ? use(*entry) : failure;
}

std::string described(const StoreAnswer& answer) {
    return answer.text.empty() ? "the credential store did not answer" : "the credential store failed: " + answer.text;
}

}  // namespace

SessionRead read_session(CredentialStore& store, std::string_view id) {
    auto answer = on_entry(store, id, [](CredentialEntry& entry) { return entry.read(); });
    // A failing store leaves `missing` false, so "none is kept" and "could not be read" stay
    // apart.
    switch (answer.status) {
        case StoreStatus::done: return {std::move(answer.text), false, {}};
        case StoreStatus::no_entry: return {std::nullopt, true, {}};
        default: return {std::nullopt, false, described(answer)};
    }
}

std::optional<std::string> keep_session(CredentialStore& store, std::string_view id, std::string_view session) {
    const auto answer = on_entry(store, id, [&](CredentialEntry& entry) { return entry.write(session); });
    if (answer.status == StoreStatus::done) return std::nullopt;
    return described(answer);
}

void erase_session(CredentialStore& store, std::string_view id) {
    on_entry(store, id, [](CredentialEntry& entry) { return entry.erase(); });
}

}  // namespace ondaro
