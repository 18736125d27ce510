/*
 * Turns message frames into typed messages and back, for both directions between device and
 * server. Decoding checks the frame's size, parses it, picks the message by its type and reads the
 * fields through one MessageFields, which remembers the first fault; the result is either the
 * message or a text saying what is wrong. Encoding visits the message, builds a JSON object and
 * writes it as text. Field names are spelled out separately on the two sides, so a change to one
 * has to be made in the other as well.
 */
#include "sync/protocol.h"

#include <algorithm>
#include <utility>

#include "load/json_depth.h"
#include "load/parse_json_text.h"
#include "sync/base64.h"
#include "sync/overloaded.h"

namespace ondaro::sync {
namespace {

// Numbers the page reads must survive JavaScript's doubles.
constexpr std::int64_t kLargestCount = (std::int64_t(1) << 53) - 1;
// JavaScript's Date reaches this far either side of the epoch.
constexpr std::int64_t kFurthestClock = 8'640'000'000'000'000;
// A push's action may be a reset holding a whole dataset.
constexpr std::size_t kDeepestMessage = kDeepestNesting + 3;

// These limits count bytes, not characters, since they are compared with std::string::size.
constexpr std::size_t kLongestId = 1024;
constexpr std::size_t kLongestSession = 128;
constexpr std::size_t kLongestCode = 64;
// Used both as the longest text read and as the exact length required.
constexpr std::size_t kBusinessIdLength = 32;

// Shifting by 20 divides by 1,048,576 and drops the remainder, so 1,572,864 bytes read as 1 MiB.
std::string mebibytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Reads one message's fields; the first field that is missing or of the wrong kind is
// the message's fault, and the rest read as empty.
class MessageFields {
 public:
  MessageFields(const Json& object, std::string type) : object_(object), type_(std::move(type)) {}

  const std::optional<std::string>& fault() const { return fault_; }

  // An empty result can be a real empty text or a failed read; only fault() tells them apart.
  std::string text(const char* name, std::size_t longest) {
    const Json* value = required(name);
    if (!value) return {};
    if (!value->is_string()) return fail(name, "must be a text");
    auto text = value->get<std::string>();
    if (text.size() > longest) return fail(name, "is longer than " + std::to_string(longest) + " bytes");
    return text;
  }

  // Only an absent field counts as not given. A field that is present but null goes on to text()
  // and is a fault.
  std::optional<std::string> optionalText(const char* name, std::size_t longest) {
    if (!object_.contains(name)) return std::nullopt;
    return text(name, longest);
  }

  std::string id(const char* name) {
    std::string text = this->text(name, kLongestId);
    // A failed read is empty as well, so emptiness is a fault of its own only when nothing has
    // gone wrong before.
    if (!fault_ && text.empty()) return fail(name, "must not be empty");
    return text;
  }

  std::string businessId(const char* name) {
    std::string text = this->text(name, kBusinessIdLength);
    const bool hex =
        std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    // The length is checked besides the digits because all_of holds for an empty text. Text over
    // 32 bytes has already failed in text() with the message about its length.
    if (!fault_ && (text.size() != kBusinessIdLength || !hex)) return fail(name, "must be 32 lowercase hex digits");
    return text;
  }

  std::int64_t count(const char* name, std::int64_t least) {
    const Json* value = required(name);
    if (!value) return 0;
    // Compared while still unsigned: 18446744073709551615 cast first would turn into -1 and slip
    // under the upper limit. The parser stores whole numbers from zero up as unsigned and negative
    // ones as signed, hence the two branches. A number with a fraction part, even 3.0, fits
    // neither and fails.
    if (value->is_number_unsigned() && value->get<std::uint64_t>() <= std::uint64_t(kLargestCount)) {
      const auto number = static_cast<std::int64_t>(value->get<std::uint64_t>());
      if (number >= least) return number;
    } else if (value->is_number_integer() && !value->is_number_unsigned()) {
      const auto number = value->get<std::int64_t>();
      if (number >= least && number <= kLargestCount) return number;
    }
    fail(name, "must be a whole number from " + std::to_string(least) + " to " + std::to_string(kLargestCount));
    // Zero may lie below `least`; it is only a filler, as the fault keeps the message from being
    // handed out.
    return 0;
  }

  std::optional<std::int64_t> optionalCount(const char* name, std::int64_t least) {
    if (!object_.contains(name)) return std::nullopt;
    return count(name, least);
  }

  // Unlike count(), this takes negative values, which are clocks before the epoch. The unsigned
  // branch again compares before converting, so a huge value can't wrap into range.
  Timestamp time(const char* name) {
    const Json* value = required(name);
    if (!value) return {};
    if (value->is_number_integer()) {
      if (value->is_number_unsigned()) {
        if (value->get<std::uint64_t>() <= std::uint64_t(kFurthestClock)) return Timestamp(value->get<std::int64_t>());
      } else {
        const auto ms = value->get<std::int64_t>();
        if (ms >= -kFurthestClock && ms <= kFurthestClock) return Timestamp(ms);
      }
    }
    fail(name, "must be a clock in whole milliseconds");
    return {};
  }

  // Has no length limit of its own; the limit on the whole frame bounds it.
  std::string bytes(const char* name) {
    const Json* value = required(name);
    if (!value) return {};
    if (!value->is_string()) return fail(name, "must be base64 text");
    auto decoded = base64Decode(value->get_ref<const std::string&>());
    if (!decoded) return fail(name, "is not base64");
    return std::move(*decoded);
  }

  std::optional<std::string> optionalBytes(const char* name) {
    if (!object_.contains(name)) return std::nullopt;
    return bytes(name);
  }

  // Checks only that the value is an object and copies it; what the action holds is not looked at
  // here.
  Json action(const char* name) {
    const Json* value = required(name);
    if (!value) return {};
    if (!value->is_object()) {
      fail(name, "must be an object");
      // Returning fail()'s result directly would make a JSON text of its empty string, so the null
      // value is returned separately.
      return {};
    }
    return *value;
  }

 private:
  // After the first fault this gives null without looking, which is how the later reads come out
  // empty. The pointer leads into object_.
  const Json* required(const char* name) {
    if (fault_) return nullptr;
    const auto found = object_.find(name);
    if (found == object_.end()) {
      fail(name, "is missing");
      return nullptr;
    }
    return &*found;
  }

  // Keeps the first fault and ignores later ones, giving for example "The push message's cid is
  // missing". The empty string it returns lets the text readers fail in one statement.
  std::string fail(const char* name, const std::string& what) {
    if (!fault_) fault_ = "The " + type_ + " message's " + name + " " + what;
    return {};
  }

  // Held by reference, so the parsed object has to outlive this reader.
  const Json& object_;
  std::string type_;
  std::optional<std::string> fault_;
};

// The frame's object and its type, or why it is not a message at all.
std::variant<std::pair<Json, std::string>, std::string> readFrame(std::string_view frame, std::size_t largest) {
  // Checked before parsing, so an oversized frame costs no parsing.
  if (frame.size() > largest) return "The message is larger than " + mebibytes(largest);
  auto parsed = parseJsonText(frame, kDeepestMessage, "The message");
  if (auto* message = std::get_if<std::string>(&parsed)) {
    // The parser was given "The message" as its subject, so a fault that starts with it is already
    // a whole sentence; others get the lead-in below.
    if (message->rfind("The message", 0) == 0) return std::move(*message);
    return "The message is not JSON: " + *message;
  }
  Json& object = std::get<Json>(parsed);
  if (!object.is_object()) return std::string("The message must be an object");
  const auto type = object.find("type");
  if (type == object.end() || !type->is_string()) return std::string("The message has no type");
  // Copied out before the object is moved on the next line, because `type` points into that
  // object.
  std::string name = type->get<std::string>();
  return std::pair<Json, std::string>(std::move(object), std::move(name));
}

// The message argument is fully built before the body runs, so the fault covers each field that
// was read for it.
template <class Message>
std::variant<Message, std::string> checked(Message message, const MessageFields& fields) {
  if (fields.fault()) return *fields.fault();
  return message;
}

// Braced initializers run from left to right, so the fault reported is the first in the order
// written here: a hello lacking both business and seq is told about business. Fields that aren't
// read are passed over without a fault. Replacing the braces with a function call would lose that
// order.
std::variant<ClientMessage, std::string> clientMessageOf(const Json& object, const std::string& type) {
  MessageFields f(object, type);
  if (type == "create") return checked<ClientMessage>(Create{f.bytes("snapshot"), f.optionalText("dataset", kMaxCreateFrame)}, f);
  if (type == "join") return checked<ClientMessage>(Join{f.text("code", kLongestCode)}, f);
  if (type == "hello") {
    return checked<ClientMessage>(
        Hello{f.businessId("business"), f.text("session", kLongestSession), f.count("seq", 0)}, f);
  }
  if (type == "push") return checked<ClientMessage>(Push{f.count("cid", 1), f.action("action"), f.count("seq", 0)}, f);
  if (type == "invite") return checked<ClientMessage>(Invite{f.id("person")}, f);
  if (type == "revoke") return checked<ClientMessage>(Revoke{f.id("person")}, f);
  return "The message's type \"" + type + "\" is not one a device sends";
}

std::variant<ServerMessage, std::string> serverMessageOf(const Json& object, const std::string& type) {
  MessageFields f(object, type);
  if (type == "created") {
    return checked<ServerMessage>(Created{f.businessId("business"), f.text("session", kLongestSession),
                                          f.count("device", 0), f.id("person"), f.count("seq", 0)},
                                  f);
  }
  if (type == "welcome") {
    // The last three fields may each be absent, and they stay unset in the message then.
    return checked<ServerMessage>(
        Welcome{f.businessId("business"), f.text("name", kMaxClientFrame), f.text("city", kMaxClientFrame),
                f.count("device", 0), f.id("person"), f.count("seq", 0), f.optionalText("session", kLongestSession),
                f.optionalBytes("snapshot"), f.optionalCount("decided", 0)},
        f);
  }
  if (type == "applied") {
    // A seq starts at 1 here, while created and welcome also take 0. The cid may be 0 here, but
    // not in a refusal.
    return checked<ServerMessage>(Applied{f.count("seq", 1), f.id("by"), f.count("device", 0), f.count("cid", 0),
                                          f.time("at"), f.action("action")},
                                  f);
  }
  if (type == "refused") {
    return checked<ServerMessage>(Refused{f.count("cid", 1), f.optionalText("text", kMaxClientFrame)}, f);
  }
  if (type == "invited") {
    return checked<ServerMessage>(Invited{f.id("person"), f.text("code", kLongestCode), f.time("expires")}, f);
  }
  if (type == "revoked") return checked<ServerMessage>(Revoked{f.id("person")}, f);
  if (type == "error") return checked<ServerMessage>(Error{f.text("reason", kMaxClientFrame)}, f);
  return "The message's type \"" + type + "\" is not one the server sends";
}

// Writes on one line and keeps non-ASCII characters as they are. Bytes that aren't valid UTF-8
// become the replacement character; by default dump would throw on them. Snapshots go through
// base64 and so are not altered by this.
std::string dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::variant<ClientMessage, std::string> decodeClientMessage(std::string_view frame) {
  // The type is known only after parsing, so the frame is first held to the limit for create, and
  // the other types to their own limit below.
  auto read = readFrame(frame, kMaxCreateFrame);
  if (auto* message = std::get_if<std::string>(&read)) return std::move(*message);
  // These names refer into `read`, so it has to stay alive until the message is built.
  const auto& [object, type] = std::get<std::pair<Json, std::string>>(read);
  if (type != "create" && frame.size() > kMaxClientFrame) {
    return "The message is larger than " + mebibytes(kMaxClientFrame);
  }
  return clientMessageOf(object, type);
}

std::variant<ServerMessage, std::string> decodeServerMessage(std::string_view frame) {
  auto read = readFrame(frame, kMaxServerFrame);
  if (auto* message = std::get_if<std::string>(&read)) return std::move(*message);
  const auto& [object, type] = std::get<std::pair<Json, std::string>>(read);
  return serverMessageOf(object, type);
}

std::string encode(const ClientMessage& message) {
  return dumped(std::visit(
      Overloaded{
          [](const Create& m) {
            Json json{{"type", "create"}, {"snapshot", base64Encode(m.snapshot)}};
            // An unset field is left out and not written as null, because the decoder takes a null
            // there as a fault.
            if (m.dataset) json["dataset"] = *m.dataset;
            return json;
          },
          [](const Join& m) { return Json{{"type", "join"}, {"code", m.code}}; },
          [](const Hello& m) {
            return Json{{"type", "hello"}, {"business", m.business}, {"session", m.session}, {"seq", m.seq}};
          },
          [](const Push& m) {
            // The action is nested as an object, not as quoted text, which is what
            // MessageFields::action requires.
            return Json{{"type", "push"}, {"cid", m.cid}, {"action", m.action}, {"seq", m.seq}};
          },
          [](const Invite& m) { return Json{{"type", "invite"}, {"person", m.person}}; },
          [](const Revoke& m) { return Json{{"type", "revoke"}, {"person", m.person}}; },
      },
      message));
}

std::string encode(const ServerMessage& message) {
  return dumped(std::visit(
      Overloaded{
          [](const Created& m) {
            return Json{{"type", "created"}, {"business", m.business}, {"session", m.session},
                        {"device", m.device}, {"person", m.person}, {"seq", m.seq}};
          },
          [](const Welcome& m) {
            Json json{{"type", "welcome"}, {"business", m.business}, {"name", m.name}, {"city", m.city},
                      {"device", m.device}, {"person", m.person}, {"seq", m.seq}};
            // Left out when unset, for the same reason as create's dataset.
            if (m.session) json["session"] = *m.session;
            if (m.snapshot) json["snapshot"] = base64Encode(*m.snapshot);
            if (m.decided) json["decided"] = *m.decided;
            return json;
          },
          [](const Applied& m) {
            // The clock goes out as whole milliseconds, the form MessageFields::time reads back.
            return Json{{"type", "applied"}, {"seq", m.seq}, {"by", m.by}, {"device", m.device},
                        {"cid", m.cid}, {"at", m.at.ms()}, {"action", m.action}};
          },
          [](const Refused& m) {
            Json json{{"type", "refused"}, {"cid", m.cid}};
            if (m.text) json["text"] = *m.text;
            return json;
          },
          [](const Invited& m) {
            return Json{{"type", "invited"}, {"person", m.person}, {"code", m.code}, {"expires", m.expires.ms()}};
          },
          [](const Revoked& m) { return Json{{"type", "revoked"}, {"person", m.person}}; },
          [](const Error& m) { return Json{{"type", "error"}, {"reason", m.reason}}; },
      },
      message));
}

}  // namespace ondaro::sync
