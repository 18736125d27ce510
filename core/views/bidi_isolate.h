#pragma once

#include <string>
#include <string_view>

namespace ondaro {

// A name or other typed text for joining into a longer line. Text that could turn
// the line's direction (a right-to-left script, or a direction control such as a
// right-to-left override) is wrapped in first-strong isolate marks, so it cannot
// reorder the separators and words around it; any other text is returned as it is.
std::string isolated(std::string_view text);

}  // namespace ondaro
