#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <libsoup/soup.h>

#include "replies.h"
#include "shard.h"

namespace ondaro::server {

// The WebSocket side: every connection, what its first message made it, and where its
// messages go. Runs on the main loop only.
class Hub : public Replies {
 public:
  Hub() = default;
  Hub(const Hub&) = delete;
  Hub& operator=(const Hub&) = delete;
  ~Hub() override;

  void attach(Shards& shards) { shards_ = &shards; }
  // The handler for SoupServer's WebSocket path.
  static void accept(SoupServer* server, SoupServerMessage* message, const char* path,
                     SoupWebsocketConnection* socket, gpointer self);

  void send(ConnId conn, const std::shared_ptr<const std::string>& frame) override;
  void close(ConnId conn, int code, const std::string& reason) override;
  void live(ConnId conn, const std::string& business) override;

 private:
  enum class Phase { First, Opening, Live };
  struct Connection {
    SoupWebsocketConnection* socket = nullptr;
    Phase phase = Phase::First;
    std::string business;
    std::vector<std::string> held;  // what came while the server was signing it in
    bool closing = false;
  };
  struct Signal {
    Hub* hub;
    ConnId conn;
  };

  static void onMessage(SoupWebsocketConnection* socket, gint type, GBytes* bytes, gpointer signal);
  static void onClosed(SoupWebsocketConnection* socket, gpointer signal);
  void received(ConnId conn, Connection& connection, std::string text);
  void opened(ConnId conn, Connection& connection, sync::ClientMessage message);

  Shards* shards_ = nullptr;
  ConnId nextConn_ = 1;
  std::unordered_map<ConnId, Connection> connections_;
};

}  // namespace ondaro::server
