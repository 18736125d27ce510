#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <libsoup/soup.h>

#include "device_loop.h"
#include "sync/protocol.h"

namespace ondaro::server::testing {

// A bare WebSocket to the server, for sending what no device would.
class RawSocket {
 public:
  RawSocket(device::DeviceLoop& loop, const std::string& url);
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;
  ~RawSocket();

  bool open() const { return socket_ != nullptr; }
  void sendText(const std::string& text);
  void sendBinary(const std::string& bytes);
  void send(const sync::ClientMessage& message) { sendText(sync::encode(message)); }

  // Every message the server sent, decoded, waiting until `count` have come.
  std::vector<sync::ServerMessage> received(std::size_t count = 0,
                                            std::chrono::milliseconds timeout = std::chrono::seconds(10));
  struct Closed {
    int code = 0;
    std::string reason;  // the `error` that came before it
  };
  // How the server closed the connection; nothing if it stayed open.
  std::optional<Closed> closed(std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  device::DeviceLoop& loop_;
  SoupSession* session_ = nullptr;
  SoupWebsocketConnection* socket_ = nullptr;
  std::vector<std::string> frames_;
  bool closed_ = false;
  int closeCode_ = 0;
};

}  // namespace ondaro::server::testing
