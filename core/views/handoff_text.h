#pragma once

#include <string>
#include <string_view>

namespace ondaro {

// The short form in which a thread shows a stage or money line: "handed to Ready",
// "back to Making · QC failed", "cancelled · client postponed". The stored line and
// the audit log keep the words as written.
std::string handoffText(std::string_view text);

}  // namespace ondaro
