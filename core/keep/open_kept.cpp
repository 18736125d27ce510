/*
 * Brings a kept business back to where it stood: the snapshot is loaded first, then the journal is
 * replayed over it. Each entry is checked and held as a JournalEntry, its action decoded and
 * applied, and the resulting state fed to the next entry, with one id counter passed through the
 * whole run. Order matters, since each action works on what the ones before it left. A malformed
 * entry ends the replay with a message and no partial business.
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
#include "sync/device_sync.h"

namespace ondaro {
namespace {

using Json = nlohmann::ordered_json;

// Borrows the action from the parsed journal, so an entry must not outlive that document.
struct JournalEntry {
  const Json& action;
  Timestamp at;
  std::optional<Id> by;  // a connected business's entry: who the server applied it as
  std::optional<std::int64_t> seq;
};

JournalEntry readEntry(const Json& entry, std::size_t index) {
  const std::string place = "journal[" + std::to_string(index) + "]";
  if (!entry.is_object()) throw DatasetError(place + " must be an object");
  const auto action = entry.find("action");
  if (action == entry.end()) throw DatasetError(place + ".action is missing");
  const auto at = entry.find("at");
  if (at == entry.end() || at->is_null()) throw DatasetError(place + ".at must be the clock in milliseconds");
  JournalEntry read{*action, readTime(*at, place + ".at"), std::nullopt, std::nullopt};
  if (const auto by = entry.find("by"); by != entry.end()) {
    if (!by->is_string() || by->get_ref<const std::string&>().empty()) {
      throw DatasetError(place + ".by must name a person");
    }
    read.by = by->get<std::string>();
  }
  if (const auto seq = entry.find("seq"); seq != entry.end()) {
    // A number too large for 64 signed bits, such as 9223372036854775808, turns negative in the
    // conversion and is refused here too.
    if (!seq->is_number_integer() || seq->get<std::int64_t>() < 1) {
      throw DatasetError(place + ".seq must be a whole number from 1");
    }
    read.seq = seq->get<std::int64_t>();
  }
  return read;
}

}  // namespace

std::variant<KeptBusiness, std::string> replayJournal(KeptBusiness business, std::string_view journalText) {
  // An entry's action, one of its members, may be a reset holding a dataset.
  constexpr std::size_t kDeepest = kDeepestNesting + 3;
  // The three levels added above are the array, the entry and the action around that dataset.
  auto parsed = parseJsonText(journalText, kDeepest, "it");
  if (auto* message = std::get_if<std::string>(&parsed)) return "The journal cannot be read: " + *message;
  const Json& journal = std::get<Json>(parsed);
  if (!journal.is_array()) return std::string("The journal cannot be read: it must be a list of entries");

  auto state = std::make_shared<const AppState>(std::move(business.state));
  std::optional<std::int64_t> lastSeq;
  try {
    for (std::size_t i = 0; i < journal.size(); ++i) {
      const JournalEntry entry = readEntry(journal[i], i);
      // Gaps are fine and entries without a number are passed over: 4, none, 7 replays, while 4,
      // none, 4 is refused. This runs before decoding, so the number of an undecodable action
      // counts too.
      if (entry.seq && lastSeq && *entry.seq <= *lastSeq) {
        throw DatasetError("journal[" + std::to_string(i) + "].seq comes after " + std::to_string(*lastSeq));
      }
      if (entry.seq) lastSeq = entry.seq;
      // An action that does not decode changed nothing when it was dispatched, and is
      // passed over here just as dispatch passed over it, so the replay stays the run.
      const auto action = decodeAction(entry.action);
      if (!action) continue;
      if (entry.by) {
        state = sync::applyAs(state, *entry.by, *action, entry.at, business.ids);
      } else {
        Context ctx{entry.at, business.ids};
        state = reduce(state, *action, ctx);
      }
    }
  } catch (const DatasetError& error) {
    return "The journal cannot be read: " + std::string(error.what());
  }
  return KeptBusiness{*state, business.ids};
}

std::variant<KeptBusiness, std::string> openKept(std::string_view snapshotText, std::string_view journalText) {
  auto loaded = loadSnapshot(snapshotText);
  if (auto* error = std::get_if<std::string>(&loaded)) return std::move(*error);
  auto opened = replayJournal(std::move(std::get<KeptBusiness>(loaded)), journalText);
  // Emptied after the replay, so that notices queued by replayed actions go as well as those from
  // the snapshot.
  if (auto* kept = std::get_if<KeptBusiness>(&opened)) kept->state.toasts = List<Toast>();
  return opened;
}

}  // namespace ondaro
