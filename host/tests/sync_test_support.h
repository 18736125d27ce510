#pragma once

#include "base64.h"
#include "command_channel.h"
#include "keep_commands.h"
#include "platform/soup_transport.h"
#include "scripted_timers.h"
#include "scratch_folder.h"
#include "scripted_chooser.h"
#include "sync/sync_commands.h"

#include <gtest/gtest.h>
#include <libsoup/soup.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ondaro {

using nlohmann::json;

inline constexpr CallSource kSyncWindow{"main", "ondaro://app"};

// Runs the main loop until `done` holds, for at most `limit`; whether it came to hold.
template <class Done>
bool spin_until(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs the main loop for a while, for what must not happen.
inline void spin_for(std::chrono::milliseconds time) {
    spin_until([] { return false; }, time);
}

// A credential store in memory, with the failure of every call set by the test.
class MemoryCredentials final : public CredentialStore {
public:
    std::map<std::pair<std::string, std::string>, std::string> entries;
    std::optional<StoreAnswer> failure;  // what every call answers instead, when set

    std::unique_ptr<CredentialEntry> open(std::string_view service, std::string_view account, StoreAnswer&) override {
        return std::make_unique<Entry>(*this, std::pair<std::string, std::string>{service, account});
    }
    std::optional<std::string> session(const std::string& id) const {
        const auto found = entries.find({"ondaro-sync", id});
        return found == entries.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

private:
    struct Entry final : CredentialEntry {
        Entry(MemoryCredentials& store, std::pair<std::string, std::string> key) : store(store), key(std::move(key)) {}
        StoreAnswer read() override {
            if (store.failure) return *store.failure;
            const auto found = store.entries.find(key);
            if (found == store.entries.end()) return {StoreStatus::no_entry, {}};
            return {StoreStatus::done, found->second};
        }
        StoreAnswer write(std::string_view secret) override {
            if (store.failure) return *store.failure;
            store.entries[key] = secret;
            return {};
        }
        StoreAnswer erase() override {
            if (store.failure) return *store.failure;
            return {store.entries.erase(key) ? StoreStatus::done : StoreStatus::no_entry, {}};
        }
        MemoryCredentials& store;
        std::pair<std::string, std::string> key;
    };
};

// A sync server inside the test: a libsoup WebSocket endpoint at /sync on loopback that
// records every frame and answers as the test's script says.
class ScriptedServer {
public:
    struct Peer {
        SoupWebsocketConnection* connection = nullptr;
        std::vector<json> frames;  // every text frame received, parsed
        bool closed = false;
        int close_code = 0;  // what the host closed with, when it closed first
    };

    // Called with each frame a peer sends; the script answers through send and close.
    std::function<void(Peer& peer, const json& frame)> script = [](Peer&, const json&) {};

    ScriptedServer() {
        server_ = soup_server_new(nullptr, nullptr);
        soup_server_add_websocket_handler(server_, "/sync", nullptr, nullptr, &ScriptedServer::on_connected, this,
                                          nullptr);
        GError* error = nullptr;
        if (!soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
            ADD_FAILURE() << "the scripted server could not listen: " << (error ? error->message : "");
            g_clear_error(&error);
            return;
        }
        GSList* uris = soup_server_get_uris(server_);
        port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
        g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    }
    ~ScriptedServer() {
        for (auto& peer : peers) {
            g_signal_handlers_disconnect_by_data(peer->connection, this);
            g_object_unref(peer->connection);
        }
        soup_server_disconnect(server_);
        g_object_unref(server_);
    }

    std::string address() const { return "ws://127.0.0.1:" + std::to_string(port_); }

    static void send(Peer& peer, const json& frame) { send_text(peer, frame.dump()); }
    static void send_text(Peer& peer, const std::string& text) {
        GBytes* bytes = g_bytes_new(text.data(), text.size());
        soup_websocket_connection_send_message(peer.connection, SOUP_WEBSOCKET_DATA_TEXT, bytes);
        g_bytes_unref(bytes);
    }
    // The server's error, then its close with `code`, as the protocol ends a connection.
    static void refuse(Peer& peer, int code, const std::string& reason) {
        send(peer, {{"type", "error"}, {"reason", reason}});
        soup_websocket_connection_close(peer.connection, static_cast<gushort>(code), nullptr);
    }
    // The connection cut without a close frame, as when the server is killed.
    static void cut(Peer& peer) {
        g_io_stream_close(soup_websocket_connection_get_io_stream(peer.connection), nullptr, nullptr);
    }

    Peer& peer(std::size_t index) { return *peers.at(index); }
    bool wait_for_peers(std::size_t count) {
        return spin_until([&] { return peers.size() >= count; });
    }
    bool wait_for_frames(std::size_t peer_index, std::size_t count) {
        return spin_until([&] { return peers.size() > peer_index && peers[peer_index]->frames.size() >= count; });
    }

    std::vector<std::unique_ptr<Peer>> peers;

private:
    static void on_connected(SoupServer*, SoupServerMessage*, const char*, SoupWebsocketConnection* connection,
                             gpointer data) {
        auto* self = static_cast<ScriptedServer*>(data);
        auto peer = std::make_unique<Peer>();
        peer->connection = SOUP_WEBSOCKET_CONNECTION(g_object_ref(connection));
        soup_websocket_connection_set_max_incoming_payload_size(connection, std::size_t(64) << 20);
        g_signal_connect(connection, "message", G_CALLBACK(&ScriptedServer::on_message), self);
        g_signal_connect(connection, "closed", G_CALLBACK(&ScriptedServer::on_closed), self);
        self->peers.push_back(std::move(peer));
    }
    Peer& peer_of(SoupWebsocketConnection* connection) {
        for (auto& peer : peers) {
            if (peer->connection == connection) return *peer;
        }
        throw std::logic_error("a frame from no known peer");
    }
    static void on_message(SoupWebsocketConnection* connection, gint, GBytes* message, gpointer data) {
        auto* self = static_cast<ScriptedServer*>(data);
        gsize size = 0;
        const auto* text = static_cast<const char*>(g_bytes_get_data(message, &size));
        auto& peer = self->peer_of(connection);
        peer.frames.push_back(json::parse(std::string(text, size), nullptr, false));
        self->script(peer, peer.frames.back());
    }
    static void on_closed(SoupWebsocketConnection* connection, gpointer data) {
        auto& peer = static_cast<ScriptedServer*>(data)->peer_of(connection);
        peer.closed = true;
        peer.close_code = soup_websocket_connection_get_close_code(connection);
    }

    SoupServer* server_ = nullptr;
    int port_ = 0;
};

// The host's command channel with its sync connection, over a data folder, talking to
// scripted servers with scripted timers.
class SyncHost {
public:
    explicit SyncHost(const std::string& folder) : businesses(folder) {}

    // Starts a call; its answer, once it has come, is in the returned slot.
    std::shared_ptr<std::optional<Reply>> start(std::string_view command, const json& args) {
        auto answer = std::make_shared<std::optional<Reply>>();
        dispatch_command(json{{"cmd", command}, {"args", args}}.dump(), kSyncWindow, "ondaro://app", services,
                         [answer](Reply reply) { *answer = std::move(reply); });
        return answer;
    }
    // The answer of a call, once it has come.
    Reply run(std::string_view command, const json& args) {
        auto answer = start(command, args);
        if (!spin_until([&] { return answer->has_value(); })) {
            ADD_FAILURE() << command << " was not answered";
            return failure("(not answered)");
        }
        return std::move(**answer);
    }
    json value(std::string_view command, const json& args) {
        const Reply reply = run(command, args);
        if (!reply.ok) ADD_FAILURE() << command << " failed: " << reply.value.dump();
        return reply.value;
    }
    // The events of one sync_next.
    json events(const std::string& id) { return value("sync_next", {{"id", id}}).value("events", json::array()); }
    // Every event until one of `type` (and, for a connection event, `state`) has come.
    json events_until(const std::string& id, const std::string& type, const std::string& state = {}) {
        json all = json::array();
        for (int polls = 0; polls < 20; ++polls) {
            for (auto& event : events(id)) {
                all.push_back(event);
                if (event["type"] == type && (state.empty() || event.value("state", "") == state)) return all;
            }
        }
        ADD_FAILURE() << "no `" << type << "` " << state << " event came; events: " << all.dump();
        return all;
    }

    MemoryCredentials credentials;
    BusinessStore businesses;
    ScriptedChooser chooser;
    BusinessFiles files{chooser};
    SoupTransport transport;
    ScriptedTimers timers;
    SyncCommands sync{SyncPlatform{transport, timers, credentials, businesses}};
    Services services{credentials, businesses, files, &sync};
};

}  // namespace ondaro
