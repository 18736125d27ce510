#pragma once

#include <string>

namespace ondaro::server {

// One line on standard error with the time. Never given a session or an invite code.
void logLine(const std::string& line);

}  // namespace ondaro::server
