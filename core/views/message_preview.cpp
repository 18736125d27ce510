#include "views/message_preview.h"

namespace ondaro {

std::string messagePreview(const ThreadMessage* message) {
  if (!message) return {};
  return message->kind == MessageKind::Photo ? "📷 photo" : message->text;
}

}  // namespace ondaro
