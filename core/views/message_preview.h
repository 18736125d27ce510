#pragma once

#include <string>

#include "model/app_state.h"

namespace ondaro {

// What stands for a photo, which is never shown itself.
inline constexpr const char* kPhotoText = "📷 photo";

// A message as one short line: kPhotoText for a photo, else its text; empty for none.
std::string messagePreview(const ThreadMessage* message);

}  // namespace ondaro
