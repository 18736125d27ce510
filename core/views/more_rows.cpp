/*
 * Clamps a list's row count to the rows there are and words the label for the rest.
 */
#include "views/more_rows.h"

#include <algorithm>
#include <string>

namespace ondaro {

std::size_t rowsShown(std::optional<std::size_t> limit, std::size_t total) { return std::min(limit.value_or(total), total); }

void writeMoreRowsLabel(JsonWriter& out, std::size_t shown, std::size_t total) {
  // Leaving here also keeps the unsigned subtraction below from wrapping when shown exceeds total.
  if (shown >= total) return out.null();
  std::string label = "Show more · ";
  label += std::to_string(total - shown);
  label += " not shown";
  out.value(label);
}

}  // namespace ondaro
