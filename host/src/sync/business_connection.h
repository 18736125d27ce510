#pragma once

#include "../credential_store.h"
#include "../kept/business_store.h"
#include "backoff.h"
#include "transport.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace ondaro {

// What the host's side of sync works with.
struct SyncPlatform {
    SyncTransport& transport;
    Timers& timers;
    CredentialStore& credentials;
    BusinessStore& businesses;
};

// Takes the events the page is to hear, in order.
using SyncEvents = std::function<void(nlohmann::json event)>;

// Close codes of the server's that end the session here: it ended or was revoked (the session
// is erased), the person may not do what was asked, or the device connected again elsewhere.
inline constexpr int kSessionEnded = 4401;
inline constexpr int kNotAllowed = 4403;
inline constexpr int kConnectedElsewhere = 4409;

// The connection of the open business to its sync server, from the business's opening until
// another is opened: it connects, says hello with the session and the newest seq held, sends
// every action waiting in the outbox, and keeps what the server confirms before the page
// hears of it. Lost, it connects again by itself after a backoff, until the server ends the
// session.
class BusinessConnection {
public:
    BusinessConnection(SyncPlatform platform, std::string id, SyncEvents events);
    ~BusinessConnection();
    BusinessConnection(const BusinessConnection&) = delete;
    BusinessConnection& operator=(const BusinessConnection&) = delete;

    const std::string& id() const { return id_; }
    // Sends actions just queued in the outbox, while connected; the rest go after the next hello.
    void send(std::span<const OutboxEntry> pushes);
    // Sends an owner's request (invite, revoke) once the server has welcomed this device;
    // false before.
    bool request(const std::string& frame);

private:
    enum class State { connecting, connected, offline, signed_out };

    void attempt();
    void opened(const std::string& session);
    void received(const std::string& text);
    void closed(int code, const std::string& reason);
    // Handles one checked frame; nothing, or why the connection cannot go on.
    std::optional<std::string> handle(nlohmann::json frame);
    std::optional<std::string> welcome(nlohmann::json& frame);
    // Gathers a confirmed action to keep with the others read in the same turn; one the file
    // holds already is left out.
    void gather(nlohmann::json frame);
    // Keeps the actions gathered, in one transaction, then tells the page of them; nothing, or
    // why they could not be kept.
    std::optional<std::string> keep_gathered();
    BusinessLink connected_link() const;
    void drop_socket();
    // Drops the socket and tries again after the backoff.
    void lost(const std::string& reason);
    void sign_out(const std::string& reason);
    void tell(State state, const std::string& reason = {});

    SyncPlatform platform_;
    std::string id_;
    SyncEvents events_;
    std::unique_ptr<SyncSocket> socket_;
    std::unique_ptr<SyncSocket> retired_;
    std::unique_ptr<TimerCall> retry_;
    Backoff backoff_;
    State state_ = State::connecting;
    bool hello_sent_ = false;
    bool welcomed_ = false;
    std::string server_reason_;  // the last `error` the server sent before closing
    std::vector<nlohmann::json> gathered_;
    std::vector<ConfirmedEntry> gathered_entries_;
    std::unique_ptr<TimerCall> keeping_;
};

}  // namespace ondaro
