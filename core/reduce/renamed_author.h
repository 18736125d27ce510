#pragma once

#include <string>

#include "model/app_state.h"

namespace ondaro {

// Messages, payments and broadcasts name their author by display name, and whether a
// line is the persona's own is a comparison of names. A person who takes a new name
// therefore takes their past lines with them: every line written as `from` is written
// as `to` instead, so their threads keep counting as read and their lines as theirs.
// Records that no line of `from` touches stay shared. The audit log is left as written.
void renameAuthor(AppState& draft, const std::string& from, const std::string& to);

}  // namespace ondaro
