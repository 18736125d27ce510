/*
 * Puts one question to the server over a socket opened for it. The constructor starts the deadline
 * and the connection, the open handler sends the frame, and received sorts what comes back. The
 * awaited answer, a bad frame, a closed connection and the deadline all end in finish.
 */
#include "exchange.h"

#include "frames.h"

namespace ondaro {

Exchange::Exchange(SyncTransport& transport, Timers& timers, const std::string& url, std::string frame,
                   std::string answer, std::function<void(ExchangeResult)> done)
    : frame_(std::move(frame)), answer_(std::move(answer)), done_(std::move(done)) {
    // Started before the socket opens, so the wait covers connecting too.
    deadline_ = timers.after(kPatience, [this] { finish(std::string("the server did not answer in time")); });
    socket_ = transport.open(
        url, kLargestServerFrame,
        SocketHandlers{[this] { socket_->send(std::exchange(frame_, {})); },
                       [this](std::string text) { received(text); },
                       [this](int, std::string reason) {
                           // The reason from an earlier `error` frame wins over the one given with
                           // the close.
                           if (!server_reason_.empty()) return finish(server_reason_);
                           finish(reason.empty() ? "the server closed the connection without answering" : reason);
                       }});
}

void Exchange::received(const std::string& text) {
    auto read = read_server_frame(text);
    if (auto* problem = std::get_if<std::string>(&read)) return finish(*problem);
    auto& frame = std::get<nlohmann::json>(read);
    const auto& type = frame["type"].get_ref<const std::string&>();
    // The server closes the connection after its error; the reason is said then.
    if (type == "error") {
        server_reason_ = frame["reason"].get<std::string>();
        return;
    }
    if (type != answer_) return finish("the server answered `" + type + "` where `" + answer_ + "` was awaited");
    finish(std::move(frame));
}

// Answers once; the receiver may drop this exchange, so nothing here is touched after it.
void Exchange::finish(ExchangeResult result) {
    // done_ is emptied before the socket closes, so a finish that the close sets off stops here.
    if (!done_) return;
    auto done = std::move(done_);
    done_ = nullptr;
    if (socket_) socket_->close(1000, "");
    deadline_.reset();
    done(std::move(result));
}

}  // namespace ondaro
