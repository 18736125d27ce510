/*
 * Keeps one business in step with its sync server through a cycle of attempt, hello, welcome and
 * loss. Each attempt reads the link and the session afresh, and the opened socket sends the hello
 * before the waiting outbox. Incoming frames change the business store first and reach the page as
 * events afterwards. Failures end in one of two ways: lost schedules another attempt, while
 * sign_out schedules none. Both go through drop_socket, which resets everything that belongs to a
 * single connection.
 */
#include "business_connection.h"

#include "../base64.h"
#include "../kept/keep_error.h"
#include "frames.h"
#include "session.h"

#include <variant>

namespace ondaro {
namespace {

// A close code of ours for a server that broke the protocol: the connection starts again.
constexpr int kProtocolError = 1002;
constexpr int kNormalClose = 1000;

// Indexed by State, so the order must match the enum. A signed-out business also reads as
// "offline"; the reason tells the page the difference.
constexpr std::string_view kStateNames[] = {"connecting", "connected", "offline", "offline"};

}  // namespace

// The events callback must be ready for calls before this constructor returns: "connecting" is
// told here, and a missing link or session adds "offline" at once.
BusinessConnection::BusinessConnection(SyncPlatform platform, std::string id, SyncEvents events)
    : platform_(platform), id_(std::move(id)), events_(std::move(events)) {
    tell(State::connecting);
    attempt();
}

BusinessConnection::~BusinessConnection() = default;

void BusinessConnection::tell(State state, const std::string& reason) {
    state_ = state;
    nlohmann::json event{{"type", "connection"}, {"state", kStateNames[static_cast<int>(state)]}};
    if (!reason.empty()) event["reason"] = reason;
    events_(std::move(event));
}

void BusinessConnection::attempt() {
    retry_.reset();
    // The previous socket can go now: attempts start from the constructor or a timer, not from
    // that socket's handlers.
    retired_.reset();
    const auto link = platform_.businesses.link(id_);
    if (!link) return sign_out("Signed out: the business is no longer connected here");
    auto read = read_session(platform_.credentials, id_);
    // A missing session cannot be cured by waiting, so it signs out; a store that could not be
    // read is tried again.
    if (read.missing) return sign_out("Signed out: this device holds no session for the business");
    if (!read.session) return lost(read.problem);
    // An error reason from the previous connection must not explain the end of this one.
    server_reason_.clear();
    socket_ = platform_.transport.open(
        link->address, kLargestServerFrame,
        SocketHandlers{[this, session = std::move(*read.session)] { opened(session); },
                       [this](std::string text) { received(text); },
                       [this](int code, std::string reason) { closed(code, reason); }});
}

void BusinessConnection::opened(const std::string& session) {
    std::optional<BusinessLink> link;
    std::vector<OutboxEntry> waiting;
    try {
        // Read again because the link may have changed or gone while the socket was connecting,
        // and the hello needs the current seq.
        link = platform_.businesses.link(id_);
        if (link) waiting = platform_.businesses.outbox(id_);
    } catch (const KeepError& error) {
        return lost(error.what());
    }
    if (!link) return sign_out("Signed out: the business is no longer connected here");
    socket_->send(hello_frame(link->business, session, link->seq));
    // Set before the outbox goes out, since send does nothing until the hello has been sent.
    hello_sent_ = true;
    send(waiting);
}

void BusinessConnection::send(std::span<const OutboxEntry> pushes) {
    if (!socket_ || !hello_sent_) return;
    for (const auto& push : pushes) socket_->send(push_frame(push));
}

bool BusinessConnection::request(const std::string& frame) {
    if (!socket_ || !welcomed_) return false;
    socket_->send(frame);
    return true;
}

// Confirmed actions are gathered and kept together once the frames read so far are handled:
// a device catching up on thousands of them commits a few transactions, not thousands. Any
// other frame keeps what was gathered first, so that the page hears everything in order.
void BusinessConnection::received(const std::string& text) {
    auto read = read_server_frame(text);
    std::optional<std::string> outcome;
    if (auto* problem = std::get_if<std::string>(&read)) {
        // Even when the new frame is unreadable, the good ones before it are kept first; a failure
        // to keep them is the reason reported.
        outcome = keep_gathered();
        if (!outcome) outcome = *problem;
    } else if (auto& frame = std::get<nlohmann::json>(read); frame["type"] == "applied") {
        gather(std::move(frame));
    } else {
        outcome = keep_gathered();
        if (!outcome) outcome = handle(std::move(frame));
    }
    if (!outcome) return;
    // Closed here with 1002, because drop_socket inside lost would otherwise close with the normal
    // code 1000.
    if (socket_) socket_->close(kProtocolError, "");
    lost(*outcome);
}

void BusinessConnection::gather(nlohmann::json frame) {
    const auto link = platform_.businesses.link(id_);
    if (!link) return;
    const auto seq = frame["seq"].get<std::int64_t>();
    // Compares with the last action gathered, not just the stored seq: with 40 stored and 41 and
    // 42 gathered, a repeated 42 is skipped and 43 is taken.
    const auto newest = gathered_entries_.empty() ? link->seq : gathered_entries_.back().seq;
    if (seq <= newest) return;
    const nlohmann::json entry{{"action", frame["action"]}, {"at", frame["at"]}, {"by", frame["by"]}, {"seq", seq}};
    const bool own = frame["device"].get<std::int64_t>() == link->device;
    // Only this device's own actions carry their cid; those from other devices get 0.
    gathered_entries_.push_back({seq, entry.dump(), own ? frame["cid"].get<std::int64_t>() : 0});
    gathered_.push_back(std::move(frame));
    // One pending call covers the whole batch, however many frames join it.
    if (keeping_) return;
    keeping_ = platform_.timers.soon([this] {
        auto problem = keep_gathered();
        if (!problem) return;
        if (socket_) socket_->close(kProtocolError, "");
        lost(*problem);
    });
}

std::optional<std::string> BusinessConnection::keep_gathered() {
    keeping_.reset();
    // Both lists are emptied before the store is asked, so a failed batch is not tried again from
    // memory.
    const auto frames = std::exchange(gathered_, {});
    const auto entries = std::exchange(gathered_entries_, {});
    if (entries.empty()) return std::nullopt;
    try {
        platform_.businesses.confirm(id_, entries);
    } catch (const KeepError& error) {
        return error.what();
    }
    for (const auto& frame : frames) events_(frame);
    return std::nullopt;
}

std::optional<std::string> BusinessConnection::handle(nlohmann::json frame) {
    const auto type = frame["type"].get<std::string>();
    try {
        if (type == "error") {
            // Not passed to the page as an event: the reason is held until the connection closes
            // and then preferred to the close reason.
            server_reason_ = frame["reason"].get<std::string>();
            return std::nullopt;
        }
        if (type == "created") return "the server answered a hello as if the business were being connected";
        if (type == "welcome") {
            if (auto problem = welcome(frame)) return problem;
        }
        if (type == "refused") platform_.businesses.drop_push(id_, frame["cid"].get<std::int64_t>());
    } catch (const KeepError& error) {
        return error.what();
    }
    // Reached only after the store calls succeeded, so the page never hears of a welcome or
    // refusal that was not kept.
    events_(std::move(frame));
    if (type == "welcome") tell(State::connected);
    return std::nullopt;
}

// Takes the frame by reference because handle forwards it to the page afterwards, without the
// session but with any snapshot still in it.
std::optional<std::string> BusinessConnection::welcome(nlohmann::json& frame) {
    const auto link = connected_link();
    if (frame["business"] != link.business) return "the server welcomed this device to another business";
    // A session is the credential store's alone, whatever the server sends.
    frame.erase("session");
    if (frame.contains("snapshot")) {
        const auto snapshot = decode_base64(frame["snapshot"].get_ref<const std::string&>());
        if (!snapshot) return "the server's snapshot is not base64 text";
        platform_.businesses.start_over(id_, frame["seq"].get<std::int64_t>(), *snapshot,
                                        frame.value("decided", std::int64_t(0)));
    }
    platform_.businesses.relink(id_, frame["device"].get<std::int64_t>(), frame["person"].get<std::string>(),
                                BusinessLabel{frame["name"].get<std::string>(), frame["city"].get<std::string>()});
    // Set after the store calls: if one throws, requests stay refused and the backoff keeps
    // growing.
    welcomed_ = true;
    backoff_.reset();
    return std::nullopt;
}

BusinessLink BusinessConnection::connected_link() const {
    auto link = platform_.businesses.link(id_);
    // Thrown rather than returned, so that handle turns it into a reason like any other store
    // failure.
    if (!link) throw KeepError("the business is no longer connected here");
    return *link;
}

void BusinessConnection::closed(int code, const std::string& reason) {
    // What the server confirmed before it closed is this device's all the same.
    keep_gathered();
    const std::string why = !server_reason_.empty() ? server_reason_ : reason;
    // Only this code erases the stored session; the two below sign out and leave it in place.
    if (code == kSessionEnded) {
        erase_session(platform_.credentials, id_);
        return sign_out("Signed out: " + (why.empty() ? std::string("the session has ended") : why));
    }
    if (code == kNotAllowed) {
        return sign_out("Signed out: " + (why.empty() ? std::string("the server does not allow this device") : why));
    }
    if (code == kConnectedElsewhere) {
        return sign_out("Signed out: " + (why.empty() ? std::string("this device connected again elsewhere") : why));
    }
    lost(why.empty() ? "the connection to the server was lost" : why);
}

// Often called from inside the socket's own handler: the socket is closed there, and let go
// of only on the next attempt.
void BusinessConnection::drop_socket() {
    if (socket_) socket_->close(kNormalClose, "");
    // Leaves socket_ null, so send and request refuse until the next attempt.
    retired_ = std::move(socket_);
    // Not kept, so not confirmed here: they come again after the next hello.
    keeping_.reset();
    gathered_.clear();
    gathered_entries_.clear();
    hello_sent_ = false;
    welcomed_ = false;
}

void BusinessConnection::lost(const std::string& reason) {
    drop_socket();
    // Told once per outage: further failed attempts stay silent, and the page next hears
    // "connected" or a sign-out.
    if (state_ != State::offline) tell(State::offline, reason);
    retry_ = platform_.timers.after(backoff_.next(), [this] { attempt(); });
}

void BusinessConnection::sign_out(const std::string& reason) {
    drop_socket();
    retry_.reset();
    tell(State::signed_out, reason);
}

}  // namespace ondaro
