/*
 * Picks the preview text by message kind, after a null pointer has given an empty string.
 */
#include "views/message_preview.h"

namespace ondaro {

std::string messagePreview(const ThreadMessage* message) {
  if (!message) return {};
  return message->kind == MessageKind::Photo ? kPhotoText : message->text;
}

}  // namespace ondaro
