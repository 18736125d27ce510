#pragma once

#include <string>

#include "model/app_state.h"

namespace ondaro {

// A message as one short line: "📷 photo" for a photo, else its text; empty for none.
std::string messagePreview(const ThreadMessage* message);

}  // namespace ondaro
