#pragma once

#include <string_view>
#include <vector>

#include "model/records.h"

namespace ondaro {

// A stage line a new business can start on: its stages with the four anchors, and the
// teams that do some of them. A stage no team lists is done by the owner.
struct FirstLine {
  std::string_view key;
  std::string_view label;
  std::vector<Stage> stages;
  std::vector<Team> teams;
};

// The lines offered, the bare one first: New → Confirmed → Delivered → Billed → Paid,
// every stage the owner's; then the line and teams of each sample business.
const std::vector<FirstLine>& firstLines();

// The line with that key, or nothing.
const FirstLine* firstLineNamed(std::string_view key);

}  // namespace ondaro
