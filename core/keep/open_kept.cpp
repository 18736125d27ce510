/*
 * Rebuilds a business from its snapshot text and its journal. openKept loads the snapshot and
 * passes it to replayJournal, which parses the journal and folds its entries through decodeAction
 * and reduce, one state into the next. A refusal at any step comes back as a message in place of
 * the business.
 */
#include "keep/open_kept.h"

#include <memory>
#include <utility>

#include "load/dataset_error.h"
#include "load/json_depth.h"
#include "load/json_fields.h"
#include "load/parse_json_text.h"
#include "reduce/decode_action.h"
#include "reduce/reduce.h"

namespace ondaro {
namespace {

using Json = nlohmann::ordered_json;

// `action` refers into the parsed journal, so an entry must not outlive that document.
struct JournalEntry {
  const Json& action;
  Timestamp at;
};

JournalEntry readEntry(const Json& entry, std::size_t index) {
  const std::string place = "journal[" + std::to_string(index) + "]";
  if (!entry.is_object()) throw DatasetError(place + " must be an object");
  const auto action = entry.find("action");
  if (action == entry.end()) throw DatasetError(place + ".action is missing");
  const auto at = entry.find("at");
  if (at == entry.end() || at->is_null()) throw DatasetError(place + ".at must be the clock in milliseconds");
  return JournalEntry{*action, readTime(*at, place + ".at")};
}

}  // namespace

std::variant<KeptBusiness, std::string> replayJournal(KeptBusiness business, std::string_view journalText) {
  // An entry's action, one of its members, may be a reset holding a dataset.
  constexpr std::size_t kDeepest = kDeepestNesting + 3;
  auto parsed = parseJsonText(journalText, kDeepest, "it");
  if (auto* message = std::get_if<std::string>(&parsed)) return "The journal cannot be read: " + *message;
  const Json& journal = std::get<Json>(parsed);
  if (!journal.is_array()) return std::string("The journal cannot be read: it must be a list of entries");

  // The state is moved out here; from now on `business` is used for its ids alone.
  auto state = std::make_shared<const AppState>(std::move(business.state));
  try {
    for (std::size_t i = 0; i < journal.size(); ++i) {
      const JournalEntry entry = readEntry(journal[i], i);
      Context ctx{entry.at, business.ids};
      // An action that does not decode changed nothing when it was dispatched, and is
      // passed over here just as dispatch passed over it, so the replay stays the run.
      if (auto action = decodeAction(entry.action)) state = reduce(state, *action, ctx);
    }
  } catch (const DatasetError& error) {
    // The entries applied before the bad one are dropped with the state. A third entry without an
    // action gives "The journal cannot be read: journal[2].action is missing".
    return "The journal cannot be read: " + std::string(error.what());
  }
  return KeptBusiness{*state, business.ids};
}

std::variant<KeptBusiness, std::string> openKept(std::string_view snapshotText, std::string_view journalText) {
  auto loaded = loadSnapshot(snapshotText);
  if (auto* error = std::get_if<std::string>(&loaded)) return std::move(*error);
  auto opened = replayJournal(std::move(std::get<KeptBusiness>(loaded)), journalText);
  // Emptied after the replay, so that toasts queued by replayed actions go as well as those from
  // the snapshot.
  if (auto* kept = std::get_if<KeptBusiness>(&opened)) kept->state.toasts = List<Toast>();
  return opened;
}

}  // namespace ondaro
