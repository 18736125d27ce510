#pragma once

#include <cstddef>
#include <optional>

#include "views/json_writer.h"

namespace ondaro {

// How many of `total` rows a long list carries: the first `limit`, or all of them.
std::size_t rowsShown(std::optional<std::size_t> limit, std::size_t total);

// The button under a list that shows only its first rows: "Show more · 1,234 not shown";
// nothing when every row is shown.
void writeMoreRowsLabel(JsonWriter& out, std::size_t shown, std::size_t total);

}  // namespace ondaro
