#pragma once

#include "transport.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace ondaro {

// The server's answer of the awaited type, or the sentence saying why none came.
using ExchangeResult = std::variant<nlohmann::json, std::string>;

// One question to a sync server on a connection of its own: connects, sends `frame`, and
// hands over the first answer of type `answer`, the server's `error`, or the connection's
// failure; at most `patience` after it began. Answers once, later, from the main loop; never
// once dropped.
class Exchange {
public:
    static constexpr std::chrono::seconds kPatience{60};

    Exchange(SyncTransport& transport, Timers& timers, const std::string& url, std::string frame,
             std::string answer, std::function<void(ExchangeResult)> done);
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

private:
    void received(const std::string& text);
    void finish(ExchangeResult result);

    std::string frame_;
    std::string answer_;
    std::function<void(ExchangeResult)> done_;
    std::string server_reason_;
    std::unique_ptr<SyncSocket> socket_;
    std::unique_ptr<TimerCall> deadline_;
};

}  // namespace ondaro
