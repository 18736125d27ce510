#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "keep/snapshot.h"

namespace ondaro {

// Opens a kept business: its snapshot, then every journal entry after it applied in
// order through the same `reduce`, each with the clock the reducer read when it was
// dispatched. The journal is a JSON array of
//   {"action": <the action object as dispatched>, "at": <that clock, ms>}.
// A connected business's entries also carry "by", the person the server applied the
// action as (it is applied as them, the state's own viewer kept), and its "seq".
// The notices queued when the business was last open are not shown again: the toast
// queue starts empty. Gives the message that says why when the snapshot or the
// journal cannot be read.
std::variant<KeptBusiness, std::string> openKept(std::string_view snapshotText, std::string_view journalText);

// The journal's entries applied to a business, or the message that names the first
// entry that cannot be read.
std::variant<KeptBusiness, std::string> replayJournal(KeptBusiness business, std::string_view journalText);

}  // namespace ondaro
