/*
 * Answers the page's sync commands for the business shown in the window. Connecting and joining
 * ask the server through an Exchange of their own, and their finish methods keep the link and the
 * session. Pushes, invites and revokes go over the lasting connection, whose news comes back
 * through event. That news settles waiting invites and revokes and is gathered for sync_next.
 * opened must be told of each change of business, as it drops what belonged to the former one.
 */
#include "sync_commands.h"

#include "../base64.h"
#include "../kept/keep_error.h"
#include "frames.h"
#include "session.h"
#include "sync_arguments.h"

#include <algorithm>
#include <utility>

namespace ondaro {
namespace {

// Runs a command's checks and changes; a bad argument or a failure of the store is its error.
// The body answers when it can, or keeps the reply to answer later.
template <class Body>
void checked(const nlohmann::json& args, std::string_view command, ReplyTo& reply, Body body) {
    // Catches only what is thrown while the body runs. What happens once a server has answered is
    // outside it, so finish_connect and finish_join catch KeepError themselves. A body that moves
    // the reply away must do so after its last check, or there is no reply left to carry the
    // error.
    try {
        body(CommandArguments(args, command));
    } catch (const InvalidArgument& error) {
        reply(failure(error.what()));
    } catch (const KeepError& error) {
        reply(failure(error.what()));
    }
}

constexpr std::string_view kBusinessChanged = "the window's business changed before the server answered";

}  // namespace

SyncCommands::SyncCommands(SyncPlatform platform) : platform_(platform) {}

SyncCommands::~SyncCommands() = default;

std::string SyncCommands::connected_business(const CommandArguments& arguments) const {
    const auto& id = arguments.business_id("id");
    // With no kept business shown, shown_ is empty and differs from any id.
    if (shown_ != id) throw KeepError("the business `" + id + "` is not open in this window: open it first");
    if (!connection_) throw KeepError("the business is not connected to a sync server");
    return id;
}

void SyncCommands::opened(std::optional<std::string> id) {
    // The reply is taken out of waiting_next_ before it is called, so it cannot be answered twice.
    if (waiting_next_) std::exchange(waiting_next_, nullptr)(failure(std::string(kBusinessChanged)));
    fail_requests(std::string(kBusinessChanged));
    // News of the former business must not reach a sync_next for the new one.
    events_.clear();
    connection_.reset();
    shown_ = std::move(id);
    // A business without a link gets no connection, and connected_business then refuses its
    // commands. An exchange still under way is not stopped here; finish_connect compares the shown
    // business itself.
    if (shown_ && platform_.businesses.link(*shown_)) {
        connection_ = std::make_unique<BusinessConnection>(platform_, *shown_,
                                                           [this](nlohmann::json news) { event(std::move(news)); });
    }
}

void SyncCommands::event(nlohmann::json news) {
    const auto& type = news["type"].get_ref<const std::string&>();
    auto& waiters = type == "invited" ? invites_ : revokes_;
    if (type == "invited" || type == "revoked") {
        const auto& person = news["person"].get_ref<const std::string&>();
        // The first match is the oldest, so two invites for the same person are answered in the
        // order they were asked.
        const auto waiter = std::find_if(waiters.begin(), waiters.end(),
                                         [&](const PersonWaiter& each) { return each.person == person; });
        if (waiter != waiters.end()) {
            // The waiter leaves the queue before its reply runs, so the queue is already settled
            // if the reply leads to another command.
            auto reply = std::move(waiter->reply);
            waiters.erase(waiter);
            if (type == "invited") {
                reply(success({{"code", news["code"]}, {"expires", news["expires"]}}));
            } else {
                reply(success(nlohmann::json::object()));
            }
        }
    }
    // Invites and revokes are not put in the outbox as pushes are, so those still waiting are
    // failed when the connection goes.
    if (type == "connection" && news["state"] == "offline") {
        fail_requests("the connection to the server was lost before it answered: " + news.value("reason", std::string()));
    }
    // The news goes to the page even when it has answered a waiter. `type` refers into it, so it
    // is not to be read after this move.
    events_.push_back(std::move(news));
    answer_next();
}

// Called both when news comes and when a sync_next arrives; whichever is second completes the
// pair. If three events came in between, one answer carries all three in order.
void SyncCommands::answer_next() {
    if (!waiting_next_ || events_.empty()) return;
    nlohmann::json answer{{"events", std::exchange(events_, {})}};
    std::exchange(waiting_next_, nullptr)(success(std::move(answer)));
}

void SyncCommands::fail_requests(const std::string& reason) {
    for (auto* waiters : {&invites_, &revokes_}) {
        // The list is swapped for an empty one first, so a reply that adds a waiter does not
        // disturb this loop.
        for (auto& waiter : std::exchange(*waiters, {})) waiter.reply(failure(reason));
    }
}

// `answered` runs only for a frame of the awaited type that read_server_frame has passed. Any
// other outcome goes to the reply as a failure, with the prefix in front.
void SyncCommands::ask(const std::string& url, std::string frame, std::string answer, ReplyTo& reply,
                       std::function<void(nlohmann::json)> answered, std::string failure_prefix) {
    if (exchange_) {
        return reply(failure("the host is waiting for a server's answer already: try again once it has come"));
    }
    finished_exchange_.reset();
    // The reply is copied into the callback, since the caller's own is gone by the time the server
    // answers.
    exchange_ = std::make_unique<Exchange>(
        platform_.transport, platform_.timers, url, std::move(frame), std::move(answer),
        [this, reply, answered = std::move(answered), failure_prefix = std::move(failure_prefix)](ExchangeResult result) {
            // Frees the place for another question before the reply runs, yet keeps the exchange
            // alive, as its finish is still on the stack.
            finished_exchange_ = std::move(exchange_);
            if (auto* problem = std::get_if<std::string>(&result)) return reply(failure(failure_prefix + *problem));
            answered(std::move(std::get<nlohmann::json>(result)));
        });
}

void SyncCommands::connect(const nlohmann::json& args, ReplyTo reply) {
    checked(args, "sync_connect", reply, [&](const CommandArguments& arguments) {
        const auto& id = arguments.business_id("id");
        const auto url = server_url(arguments, "address");
        auto snapshot = arguments.snapshot("snapshot");
        if (shown_ != id) throw KeepError("the business `" + id + "` is not open in this window: open it first");
        if (platform_.businesses.link(id)) throw KeepError("the business is connected to a sync server already");
        auto frame = create_frame(snapshot, platform_.businesses.dataset_named_by(id, snapshot));
        // Base64 makes four characters of three bytes, so a snapshot of 48 MB fills the 64 MB by
        // itself and is refused with the rest of the frame added.
        if (frame.size() > kLargestCreateFrame) {
            arguments.refuse("snapshot", "the business is larger than the " + std::to_string(kLargestCreateFrame >> 20) +
                                             " MB a server takes as its first snapshot");
        }
        // The callback owns its copies of the id and the URL and the very snapshot that was
        // uploaded, because the arguments do not outlast this call.
        ask(url, std::move(frame), "created", reply,
            [this, id, url, snapshot = std::move(snapshot), reply](nlohmann::json created) {
                finish_connect(id, url, snapshot, created, reply);
            },
            "the business could not be connected to the server: ");
    });
}

void SyncCommands::finish_connect(const std::string& id, const std::string& url, const std::string& snapshot,
                                  const nlohmann::json& created, const ReplyTo& reply) {
    // The window may have moved on to another business while the server was answering.
    if (shown_ != id) return reply(failure(std::string(kBusinessChanged)));
    const BusinessLink link{url, created["business"], created["person"], created["device"], created["seq"], 1};
    // The session is kept before the link is written, so a failing store leaves the business
    // unconnected.
    if (auto problem = keep_session(platform_.credentials, id, created["session"].get<std::string>())) {
        return reply(failure("the business could not be connected: its session could not be kept: " + *problem));
    }
    try {
        platform_.businesses.connect(id, link, snapshot);
    } catch (const KeepError& error) {
        // Takes the session back, so none stays behind for a business that has no link.
        erase_session(platform_.credentials, id);
        return reply(failure(error.what()));
    }
    reply(success({{"business", link.business}, {"person", link.person}, {"device", link.device}, {"seq", link.seq}}));
    // Comes after the link is kept, since opened looks it up to decide whether to start the
    // connection.
    opened(id);
}

void SyncCommands::join(const nlohmann::json& args, ReplyTo reply) {
    checked(args, "sync_join", reply, [&](const CommandArguments& arguments) {
        const auto url = server_url(arguments, "address");
        const auto& code = invite_code(arguments, "code");
        ask(url, join_frame(code), "welcome", reply,
            [this, url, reply](nlohmann::json welcome) { finish_join(url, welcome, reply); },
            "the business could not be joined: ");
    });
}

void SyncCommands::finish_join(const std::string& url, const nlohmann::json& welcome, const ReplyTo& reply) {
    constexpr std::string_view kNotJoined = "the business could not be joined: ";
    // Both are optional in a `welcome` frame, so read_server_frame lets one through without them,
    // but a join needs them.
    if (!welcome.contains("session") || !welcome.contains("snapshot")) {
        return reply(failure(std::string(kNotJoined) + "the server's welcome brought no session or no snapshot"));
    }
    const auto snapshot = decode_base64(welcome["snapshot"].get_ref<const std::string&>());
    if (!snapshot) return reply(failure(std::string(kNotJoined) + "the server's snapshot is not base64 text"));
    const BusinessLink link{url, welcome["business"], welcome["person"], welcome["device"], welcome["seq"], 1};
    std::string id;
    try {
        // Here the business is made before the session is kept, the other way round from
        // finish_connect, because the session is stored under the id that create returns. If that
        // store then fails, discard undoes the creation.
        id = platform_.businesses.create(BusinessLabel{welcome["name"], welcome["city"]}, *snapshot, &link);
    } catch (const KeepError& error) {
        return reply(failure(std::string(kNotJoined) + error.what()));
    }
    if (auto problem = keep_session(platform_.credentials, id, welcome["session"].get<std::string>())) {
        platform_.businesses.discard(id);
        return reply(failure(std::string(kNotJoined) + "its session could not be kept: " + *problem));
    }
    // No connection starts yet; that happens when opened is called with this id.
    reply(success({{"id", id}}));
}

void SyncCommands::push(const nlohmann::json& args, ReplyTo reply) {
    checked(args, "sync_push", reply, [&](const CommandArguments& arguments) {
        const auto id = connected_business(arguments);
        // The link can be read without a check, since connected_business has passed and a
        // connection is made only for a business with a link.
        const auto link = platform_.businesses.link(id);
        const auto entries = pushes(arguments, "pushes", link->next_cid);
        // Queued first, then sent: if queueing throws, nothing goes to the server that the outbox
        // does not hold.
        const auto waiting = platform_.businesses.queue(id, entries);
        connection_->send(entries);
        reply(success({{"waiting", waiting}}));
    });
}

void SyncCommands::next(const nlohmann::json& args, ReplyTo reply) {
    checked(args, "sync_next", reply, [&](const CommandArguments& arguments) {
        connected_business(arguments);
        if (waiting_next_) throw KeepError("a sync_next is waiting already: one at a time");
        // Taken only after the last check, as checked needs the reply to report a refusal. News
        // already gathered answers it at once.
        waiting_next_ = std::move(reply);
        answer_next();
    });
}

void SyncCommands::snapshot(const nlohmann::json& args, ReplyTo reply) {
    checked(args, "sync_snapshot", reply, [&](const CommandArguments& arguments) {
        const auto id = connected_business(arguments);
        const auto seq = arguments.whole_number("seq");
        platform_.businesses.compact(id, seq, arguments.snapshot("snapshot"));
        reply(success(nlohmann::json::object()));
    });
}

void SyncCommands::request(const nlohmann::json& args, std::string_view command, std::string_view type,
                           std::deque<PersonWaiter>& waiters, ReplyTo reply) {
    checked(args, command, reply, [&](const CommandArguments& arguments) {
        connected_business(arguments);
        const auto& someone = person(arguments, "person");
        // A request that cannot be sent is refused at once and leaves no waiter behind.
        if (!connection_->request(person_frame(type, someone))) {
            throw KeepError("the business is offline: this needs the connection to its server");
        }
        // From here the reply belongs to the queue: event answers it, or fail_requests does when
        // the connection is lost or the business changes.
        waiters.push_back({someone, std::move(reply)});
    });
}

// Sends `invite` and is answered by the `invited` news for the same person.
void SyncCommands::invite(const nlohmann::json& args, ReplyTo reply) {
    request(args, "sync_invite", "invite", invites_, std::move(reply));
}

void SyncCommands::revoke(const nlohmann::json& args, ReplyTo reply) {
    request(args, "sync_revoke", "revoke", revokes_, std::move(reply));
}

}  // namespace ondaro
