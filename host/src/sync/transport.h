#pragma once

#include "../platform/timers.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ondaro {

// What a WebSocket tells its owner, always later, from the main loop; nothing once the owner
// has closed or dropped it.
struct SocketHandlers {
    std::function<void()> opened;
    std::function<void(std::string text)> received;  // one text frame
    // Once: the close code and reason the server sent, or 0 and why the socket failed
    // (no connection made, a certificate refused, the connection lost, a frame too big).
    std::function<void(int code, std::string reason)> closed;
};

// One WebSocket to a sync server.
class SyncSocket {
public:
    virtual ~SyncSocket() = default;  // closes it, if still open, as a normal end
    virtual void send(std::string_view text) = 0;
    virtual void close(int code, std::string_view reason) = 0;
};

// Opens WebSockets. One backend per platform; the tests script their own server.
class SyncTransport {
public:
    virtual ~SyncTransport() = default;
    // Starts connecting to `url`, a checked ServerAddress; frames from the server larger than
    // `largest_frame` close it.
    virtual std::unique_ptr<SyncSocket> open(const std::string& url, std::size_t largest_frame,
                                             SocketHandlers handlers) = 0;
};

}  // namespace ondaro
