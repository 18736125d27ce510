// A client's frame as the server reads it. The first byte says whether it opens the
// connection; the rest is the frame's text. Whatever it is, the reading gives a message or
// a refusal with its close code and reason, and a message the server takes, written out
// again, reads back as the same message.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client_frame.h"
#include "replies.h"

using namespace ondaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool first = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto read = server::readClientFrame(text, first);
  if (const auto* refusal = std::get_if<server::FrameRefusal>(&read)) {
    const int code = refusal->code;
    const bool known = code == server::kCloseMalformed || code == server::kCloseUnknownSession ||
                       code == server::kCloseTooBig;
    if (!known || refusal->reason.empty()) __builtin_trap();
    return 0;
  }
  const auto& message = std::get<sync::ClientMessage>(read);
  const std::string again = sync::encode(message);
  auto reread = server::readClientFrame(again, first);
  const auto* same = std::get_if<sync::ClientMessage>(&reread);
  if (!same || !(*same == message)) __builtin_trap();
  return 0;
}
