#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "model/records.h"
#include "model/timestamp.h"

// The messages devices and the server exchange (server/PROTOCOL.md), as values, with
// the one decoder and encoder both ends use. Decoding never throws: a frame that is not
// a message of the expected side gives the sentence that says why.
namespace ondaro::sync {

using Json = nlohmann::ordered_json;

inline constexpr std::size_t kMaxClientFrame = std::size_t(1) << 20;
inline constexpr std::size_t kMaxCreateFrame = std::size_t(64) << 20;
inline constexpr std::size_t kMaxServerFrame = std::size_t(256) << 20;

// Client → server.
struct Create {
  std::string snapshot;  // the snapshot's bytes (base64 on the wire)
};
struct Join {
  std::string code;  // as typed: case and dashes are the server's to ignore
};
struct Hello {
  std::string business;
  std::string session;
  std::int64_t seq = 0;
};
struct Push {
  std::int64_t cid = 0;
  Json action;
};
struct Invite {
  Id person;
};
struct Revoke {
  Id person;
};
using ClientMessage = std::variant<Create, Join, Hello, Push, Invite, Revoke>;

// Server → client.
struct Created {
  std::string business;
  std::string session;
  std::int64_t device = 0;
  Id person;
  std::int64_t seq = 0;
};
struct Welcome {
  std::string business;
  std::string name;  // the business's name and city, to list it by
  std::string city;
  std::int64_t device = 0;
  Id person;
  std::int64_t seq = 0;
  std::optional<std::string> session;
  std::optional<std::string> snapshot;  // bytes
};
struct Applied {
  std::int64_t seq = 0;
  Id by;
  std::int64_t device = 0;
  std::int64_t cid = 0;
  Timestamp at;
  Json action;
};
struct Refused {
  std::int64_t cid = 0;
  std::optional<std::string> text;
};
struct Invited {
  Id person;
  std::string code;
  Timestamp expires;
};
struct Revoked {
  Id person;
};
struct Error {
  std::string reason;
};
using ServerMessage = std::variant<Created, Welcome, Applied, Refused, Invited, Revoked, Error>;

std::variant<ClientMessage, std::string> decodeClientMessage(std::string_view frame);
std::variant<ServerMessage, std::string> decodeServerMessage(std::string_view frame);
std::string encode(const ClientMessage& message);
std::string encode(const ServerMessage& message);

}  // namespace ondaro::sync
