#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ondaro::server {

using ConnId = std::uint64_t;

// What the database threads ask of the WebSocket loop, which alone touches connections.
class Replies {
 public:
  virtual ~Replies() = default;
  virtual void send(ConnId conn, const std::shared_ptr<const std::string>& frame) = 0;
  // Sends an `error` with the reason, then closes with the code.
  virtual void close(ConnId conn, int code, const std::string& reason) = 0;
  // The connection is signed in to the business: its next messages go there.
  virtual void live(ConnId conn, const std::string& business) = 0;
};

// Close codes (server/PROTOCOL.md).
inline constexpr int kCloseMalformed = 4400;
inline constexpr int kCloseUnknownSession = 4401;
inline constexpr int kCloseNotAllowed = 4403;
inline constexpr int kCloseConnectedAgain = 4409;
inline constexpr int kCloseTooBig = 1009;
inline constexpr int kCloseServerFailed = 1011;

}  // namespace ondaro::server
