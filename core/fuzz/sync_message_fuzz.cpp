// Any frame a device or the server might be sent is either a message or refused with a
// sentence that says why, by both decoders; a message that decodes is encoded again and
// decodes to the very same message, so what one end sends the other reads as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sync/protocol.h"

namespace {

template <class Message>
void roundTrips(const std::variant<Message, std::string>& decoded,
                std::variant<Message, std::string> (*decode)(std::string_view)) {
  if (const auto* refusal = std::get_if<std::string>(&decoded)) {
    if (refusal->empty()) __builtin_trap();  // a refusal must say why
    return;
  }
  const Message& message = std::get<Message>(decoded);
  const auto again = decode(ondaro::sync::encode(message));
  const auto* reread = std::get_if<Message>(&again);
  if (!reread || !(*reread == message)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ondaro::sync;
  const std::string_view frame(reinterpret_cast<const char*>(data), size);
  roundTrips<ClientMessage>(decodeClientMessage(frame), decodeClientMessage);
  roundTrips<ServerMessage>(decodeServerMessage(frame), decodeServerMessage);
  return 0;
}
