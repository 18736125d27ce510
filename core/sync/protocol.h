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
  // The dataset as loaded, as its text, when the snapshot names it rather than carrying
  // it (a device keeps it apart from its snapshots).
  std::optional<std::string> dataset;
  friend bool operator==(const Create&, const Create&) = default;
};
struct Join {
  std::string code;  // as typed: case and dashes are the server's to ignore
  friend bool operator==(const Join&, const Join&) = default;
};
struct Hello {
  std::string business;
  std::string session;
  std::int64_t seq = 0;
  friend bool operator==(const Hello&, const Hello&) = default;
};
struct Push {
  std::int64_t cid = 0;
  Json action;
  // The newest seq the device held when the action was dispatched there.
  std::int64_t seq = 0;
  friend bool operator==(const Push&, const Push&) = default;
};
struct Invite {
  Id person;
  friend bool operator==(const Invite&, const Invite&) = default;
};
struct Revoke {
  Id person;
  friend bool operator==(const Revoke&, const Revoke&) = default;
};
using ClientMessage = std::variant<Create, Join, Hello, Push, Invite, Revoke>;

// Server → client.
struct Created {
  std::string business;
  std::string session;
  std::int64_t device = 0;
  Id person;
  std::int64_t seq = 0;
  friend bool operator==(const Created&, const Created&) = default;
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
  // With a snapshot after a hello: the newest cid of this device the server decided.
  std::optional<std::int64_t> decided;
  friend bool operator==(const Welcome&, const Welcome&) = default;
};
struct Applied {
  std::int64_t seq = 0;
  Id by;
  std::int64_t device = 0;
  std::int64_t cid = 0;
  Timestamp at;
  Json action;
  friend bool operator==(const Applied&, const Applied&) = default;
};
struct Refused {
  std::int64_t cid = 0;
  std::optional<std::string> text;
  friend bool operator==(const Refused&, const Refused&) = default;
};
struct Invited {
  Id person;
  std::string code;
  Timestamp expires;
  friend bool operator==(const Invited&, const Invited&) = default;
};
struct Revoked {
  Id person;
  friend bool operator==(const Revoked&, const Revoked&) = default;
};
struct Error {
  std::string reason;
  friend bool operator==(const Error&, const Error&) = default;
};
using ServerMessage = std::variant<Created, Welcome, Applied, Refused, Invited, Revoked, Error>;

std::variant<ClientMessage, std::string> decodeClientMessage(std::string_view frame);
std::variant<ServerMessage, std::string> decodeServerMessage(std::string_view frame);
std::string encode(const ClientMessage& message);
std::string encode(const ServerMessage& message);

}  // namespace ondaro::sync
