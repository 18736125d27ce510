#pragma once

#include "command_channel.h"
#include "keep_commands.h"
#include "scratch_folder.h"
#include "scripted_chooser.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace ondaro {

inline constexpr CallSource kMainWindow{"main", "ondaro://app"};
inline constexpr std::string_view kAppOrigin = "ondaro://app";

// The kept businesses' commands never reach the credential store; this one counts if they do.
class UntouchedCredentials final : public CredentialStore {
public:
    int opens = 0;
    std::unique_ptr<CredentialEntry> open(std::string_view, std::string_view, StoreAnswer& failure) override {
        ++opens;
        failure = {StoreStatus::no_storage, "not for this test"};
        return nullptr;
    }
};

// Bytes as the page hands a snapshot over: standard base64.
inline std::string base64(std::string_view bytes) {
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned group = 0;
        for (std::size_t j = 0; j < 3; ++j) group = (group << 8) | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0U);
        for (std::size_t j = 0; j < 4; ++j) text += j <= n ? alphabet[(group >> (18 - 6 * j)) & 0x3f] : '=';
    }
    return text;
}

// One host's command channel over a data folder, as the window "main" would call it.
class KeepChannel {
public:
    explicit KeepChannel(const std::string& folder) : businesses(folder) {}

    Reply run(std::string_view command, const nlohmann::json& args, CallSource caller = kMainWindow) {
        const auto message = nlohmann::json{{"cmd", command}, {"args", args}}.dump();
        return dispatch_command(message, caller, kAppOrigin, services);
    }

    // The reply of a call that must succeed.
    nlohmann::json value(std::string_view command, const nlohmann::json& args) {
        const Reply reply = run(command, args);
        if (!reply.ok) ADD_FAILURE() << command << " failed: " << reply.value.dump();
        return reply.value;
    }

    std::string create(const std::string& name = "Matka Kulfi", const std::string& city = "Pune",
                       const std::string& snapshot = R"({"state":"made"})") {
        return value("keep_create", {{"name", name}, {"city", city}, {"snapshot", base64(snapshot)}})
            .value("id", std::string());
    }

    // keep_open's reply, with the snapshot the page fetches after it in place of its address.
    nlohmann::json open(const std::string& id) {
        auto reply = value("keep_open", {{"id", id}});
        if (!reply.is_object()) return reply;
        const auto snapshot = kept_snapshot_answer(reply.value("snapshotAt", ""), businesses);
        reply.erase("snapshotAt");
        reply["snapshot"] = snapshot ? snapshot->body : "(not handed over)";
        return reply;
    }

    UntouchedCredentials credentials;
    BusinessStore businesses;
    ScriptedChooser chooser;
    BusinessFiles files{chooser};
    Services services{credentials, businesses, files};
};

// The text of journal entry number n, as the page writes one.
inline std::string entry_text(long n) {
    return nlohmann::json{{"action", {{"type", "ADD_NOTE"}, {"n", n}}}, {"at", 1700000000000 + n}}.dump();
}

inline nlohmann::json entries_from(long first, long last) {
    auto entries = nlohmann::json::array();
    for (long n = first; n <= last; ++n) entries.push_back(entry_text(n));
    return entries;
}

inline std::string file_bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

inline std::string business_path(const std::string& folder, const std::string& id) {
    return folder + "/" + id + ".ondaro";
}

}  // namespace ondaro
