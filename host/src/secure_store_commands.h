/*
 * Three commands over one stored secret: read, write and erase, all addressed by the same account
 * name. The two error texts are shared constants, so a failing store answers with the same words
 * whichever command ran.
 */
#pragma once

#include "credential_store.h"
#include "reply.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace ondaro {

inline constexpr std::string_view kCredentialAccount = "supabase-session";
inline constexpr std::string_view kUnavailableError =
    "the OS credential store is unavailable on this platform or session";
inline constexpr std::string_view kStoreErrorPrefix = "credential store error: ";

Reply secure_get(const nlohmann::json& args, CredentialStore& store);
Reply secure_set(const nlohmann::json& args, CredentialStore& store);
Reply secure_remove(const nlohmann::json& args, CredentialStore& store);

}  // namespace ondaro
