#pragma once

#include "kept/last_open.h"
#include "options.h"

#include <optional>
#include <string>

namespace ondaro {

// The page's address at start: the sample asked for on the command line, else the business
// last open (a kept one as ?business=ID, a sample as ?demo=NAME), else the page's own default.
std::string start_url(const RunOptions& options, const std::optional<LastOpen>& last_open);

}  // namespace ondaro
