/*
 * Turns a frame's text into a message or a refusal, testing in turn its size, its decoding,
 * whether it may come at this point, and its fields. The order matters: a first frame gets the
 * create limit before its kind is known, and is held to kMaxClientFrame once it proves not to be a
 * create.
 */
#include "client_frame.h"

#include "invite_code.h"
#include "replies.h"

namespace ondaro::server {
namespace {

const std::string kTooBig = "The message is larger than the server takes.";

bool isBusinessId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::variant<sync::ClientMessage, FrameRefusal> readClientFrame(std::string_view text, bool first) {
  const std::size_t limit = first ? sync::kMaxCreateFrame : sync::kMaxClientFrame;
  if (text.size() > limit) return FrameRefusal{kCloseTooBig, kTooBig};
  auto decoded = sync::decodeClientMessage(text);
  if (auto* why = std::get_if<std::string>(&decoded)) {
    // Only a first frame can be past kMaxClientFrame here. If it does not decode, it closes as too
    // big but still carries the decoder's reason.
    return FrameRefusal{text.size() > sync::kMaxClientFrame ? kCloseTooBig : kCloseMalformed, *why};
  }
  auto& message = std::get<sync::ClientMessage>(decoded);
  const bool opens = std::holds_alternative<sync::Create>(message) || std::holds_alternative<sync::Join>(message) ||
                     std::holds_alternative<sync::Hello>(message);
  if (!first) {
    if (opens) return FrameRefusal{kCloseMalformed, "This connection is signed in already."};
    return std::move(message);
  }
  if (!opens) return FrameRefusal{kCloseMalformed, "A connection begins with create, join or hello."};
  if (!std::holds_alternative<sync::Create>(message) && text.size() > sync::kMaxClientFrame) {
    return FrameRefusal{kCloseTooBig, kTooBig};
  }
  // Only tested here: the message keeps the code as typed. Hub::opened normalises it again and
  // dereferences the result without a check, so it relies on this refusal.
  if (const auto* join = std::get_if<sync::Join>(&message); join && !normaliseInviteCode(join->code)) {
    return FrameRefusal{kCloseUnknownSession, "This invite code is not known. Check it, or ask the owner for a new one."};
  }
  if (const auto* hello = std::get_if<sync::Hello>(&message); hello && !isBusinessId(hello->business)) {
    return FrameRefusal{kCloseMalformed, "A hello names its business by the server's id of it."};
  }
  return std::move(message);
}

}  // namespace ondaro::server
