#pragma once

#include "../keep_arguments.h"
#include "../reply.h"
#include "business_connection.h"
#include "exchange.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ondaro {

// The page's commands on the sync server of the business open in the window. The host holds
// the connection, the session and what must survive a restart; the page holds the core.
// Every command naming a business needs it to be the one open in the window.
class SyncCommands {
public:
    explicit SyncCommands(SyncPlatform platform);
    ~SyncCommands();
    SyncCommands(const SyncCommands&) = delete;
    SyncCommands& operator=(const SyncCommands&) = delete;

    // sync_connect {id, address, snapshot}: uploads the business whole as the server's first
    // snapshot; once created, {business, person, device, seq}, and the business is connected.
    void connect(const nlohmann::json& args, ReplyTo reply);
    // sync_join {address, code}: once welcomed, {id} of a new kept business, connected.
    void join(const nlohmann::json& args, ReplyTo reply);
    // sync_push {id, pushes: [{cid, action, at, seq}]}: once in the outbox, {waiting}.
    void push(const nlohmann::json& args, ReplyTo reply);
    // sync_next {id}: once there is news, {events: [...]}; one waits at a time.
    void next(const nlohmann::json& args, ReplyTo reply);
    // sync_snapshot {id, seq, snapshot}: {} once the confirmed state as of seq replaces the
    // journal up to it.
    void snapshot(const nlohmann::json& args, ReplyTo reply);
    // sync_invite {id, person}: once the server has made the code, {code, expires}.
    void invite(const nlohmann::json& args, ReplyTo reply);
    // sync_revoke {id, person}: once the server has revoked the person, {}.
    void revoke(const nlohmann::json& args, ReplyTo reply);

    // The window now shows the kept business `id`, just opened, or a sample: whatever waited
    // on the business before is answered as failed, and a connected one starts connecting.
    void opened(std::optional<std::string> id);

private:
    struct PersonWaiter {
        std::string person;
        ReplyTo reply;
    };

    void event(nlohmann::json event);
    void answer_next();
    void fail_requests(const std::string& reason);
    void request(const nlohmann::json& args, std::string_view command, std::string_view type,
                 std::deque<PersonWaiter>& waiters, ReplyTo reply);
    // Asks the server one question on a connection of its own; refused while another is asked.
    void ask(const std::string& url, std::string frame, std::string answer, ReplyTo& reply,
             std::function<void(nlohmann::json)> answered, std::string failure_prefix);
    void finish_connect(const std::string& id, const std::string& url, const std::string& snapshot,
                        const nlohmann::json& created, const ReplyTo& reply);
    void finish_join(const std::string& url, const nlohmann::json& welcome, const ReplyTo& reply);
    // The business the command names, checked to be the connected one open in the window.
    std::string connected_business(const CommandArguments& arguments) const;

    SyncPlatform platform_;
    std::optional<std::string> shown_;
    std::unique_ptr<BusinessConnection> connection_;
    std::vector<nlohmann::json> events_;
    ReplyTo waiting_next_;
    std::deque<PersonWaiter> invites_;
    std::deque<PersonWaiter> revokes_;
    std::unique_ptr<Exchange> exchange_;
    // An exchange that answered, let go of only when the next starts: it answered from
    // inside its socket's handler.
    std::unique_ptr<Exchange> finished_exchange_;
};

}  // namespace ondaro
