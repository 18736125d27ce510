#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "sync/protocol.h"

namespace ondaro::server {

// Why a client's frame closes its connection: the close code and the sentence its
// `error` carries.
struct FrameRefusal {
  int code = 0;
  std::string reason;
};

// What a client's text frame asks, or why it is refused: the size its place allows (a
// first frame may carry a whole business), the decoder's verdict, and what may come first
// (create, join or hello) and what only after it.
std::variant<sync::ClientMessage, FrameRefusal> readClientFrame(std::string_view text, bool first);

}  // namespace ondaro::server
