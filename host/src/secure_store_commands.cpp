#include "secure_store_commands.h"

#include "app_config.h"

namespace ondaro {
namespace {

enum class Reaction { value, null, unavailable, store_error };

// What each command makes of each store answer. A locked store is "no storage": reading then
// reports the store unavailable, and nothing ever passes it off as absent or removed.
struct Reactions {
    Reaction done;
    Reaction no_entry;
    Reaction no_storage;
    Reaction refused;
    Reaction timed_out;
};

constexpr Reactions kGet{Reaction::value, Reaction::null, Reaction::unavailable,
                         Reaction::store_error, Reaction::unavailable};
// Once the entry is open, a write or a removal that fails in any way, the store's silence
// included, is the store's error; only reading reports the store unavailable.
constexpr Reactions kSet{Reaction::null, Reaction::store_error, Reaction::store_error,
                         Reaction::store_error, Reaction::store_error};
constexpr Reactions kRemove{Reaction::null, Reaction::null, Reaction::store_error,
                            Reaction::store_error, Reaction::store_error};
// Opening the entry fails: every platform failure means the store is unavailable.
constexpr Reactions kOpen{Reaction::store_error, Reaction::unavailable, Reaction::unavailable,
                          Reaction::store_error, Reaction::unavailable};

Reaction reaction_to(const Reactions& reactions, StoreStatus status) {
    switch (status) {
        case StoreStatus::done: return reactions.done;
        case StoreStatus::no_entry: return reactions.no_entry;
        case StoreStatus::no_storage: return reactions.no_storage;
        case StoreStatus::refused: return reactions.refused;
        case StoreStatus::timed_out: return reactions.timed_out;
    }
    return Reaction::store_error;
}

Reply answer(const Reactions& reactions, StoreAnswer store_answer) {
    switch (reaction_to(reactions, store_answer.status)) {
        case Reaction::value: return success(std::move(store_answer.text));
        case Reaction::null: return success(nullptr);
        case Reaction::unavailable: return failure(std::string(kUnavailableError));
        case Reaction::store_error:
            return failure(std::string(kStoreErrorPrefix) + store_answer.text);
    }
    return failure(std::string(kUnavailableError));
}

template <class Operation>
Reply on_entry(CredentialStore& store, const Reactions& reactions, Operation operation) {
    StoreAnswer opening;
    const auto entry = store.open(kApp.identifier, kCredentialAccount, opening);
    if (!entry) return answer(kOpen, std::move(opening));
    return answer(reactions, operation(*entry));
}

std::string argument_error(std::string_view problem) {
    return "invalid argument `value` for command `secure_set`: " + std::string(problem);
}

}  // namespace

Reply secure_get(const nlohmann::json&, CredentialStore& store) {
    return on_entry(store, kGet, [](CredentialEntry& entry) { return entry.read(); });
}

Reply secure_set(const nlohmann::json& args, CredentialStore& store) {
    const auto value = args.find("value");
    if (value == args.end()) return failure(argument_error("it is missing"));
    if (!value->is_string()) {
        return failure(argument_error(std::string("expected text, got ") + value->type_name()));
    }
    const auto& secret = value->get_ref<const std::string&>();
    return on_entry(store, kSet, [&](CredentialEntry& entry) { return entry.write(secret); });
}

Reply secure_remove(const nlohmann::json&, CredentialStore& store) {
    return on_entry(store, kRemove, [](CredentialEntry& entry) { return entry.erase(); });
}

}  // namespace ondaro
