// The page's door into the core: load a dataset or open a kept business, dispatch
// actions, read view models, save the state for keeping and export it as a dataset.
// Everything crosses as bytes in the core's memory, so no C++ exception or type leaks
// into JavaScript: the page writes into the two slots the core lends it, calls in with
// the lengths, and reads the answer where the core left it. All of it is UTF-8 JSON text
// but a snapshot, which crosses as the bytes it is kept in.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "export/dataset_text.h"
#include "keep/open_kept.h"
#include "load/initial_state.h"
#include "reduce/decode_action.h"
#include "setup/new_business.h"
#include "store/state_store.h"
#include "views/new_business_sheet_view.h"
#include "views/view_registry.h"

namespace {

using ondaro::Timestamp;

std::optional<ondaro::StateStore> store;
std::array<std::string, 2> slots;
// The last answer, kept until the page has read it straight from memory.
std::string answer;

Timestamp liveClock() { return Timestamp(static_cast<std::int64_t>(emscripten_date_now())); }

std::string_view slotText(int slot, std::size_t length) {
  return std::string_view(slots[slot]).substr(0, length);
}

std::string viewModelText(std::string_view name, std::string_view paramsText) {
  if (!store) return "null";
  auto params = ondaro::ViewParams::parse(paramsText, nullptr, false);
  if (params.is_discarded()) params = ondaro::ViewParams::object();
  return ondaro::buildView(name, store->state(), params, liveClock()).value_or("null");
}

}  // namespace

extern "C" {

// Room for `size` bytes of text in slot 0 or 1, valid until the next call into the core.
EMSCRIPTEN_KEEPALIVE char* ondaro_slot(int slot, std::size_t size) {
  auto& text = slots[slot == 1 ? 1 : 0];
  text.resize(size);
  return text.data();
}

EMSCRIPTEN_KEEPALIVE const char* ondaro_answer() { return answer.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t ondaro_answer_size() { return answer.size(); }

// Loads the dataset in slot 0; the answer is empty when it loaded, else the message
// that says why not.
EMSCRIPTEN_KEEPALIVE void ondaro_load(std::size_t length) {
  auto result = ondaro::loadDatasetText(slotText(0, length), liveClock());
  // A dataset is large and read once: its room is given back.
  std::string().swap(slots[0]);
  if (auto* error = std::get_if<std::string>(&result)) {
    answer = std::move(*error);
    return;
  }
  store.emplace(std::move(std::get<ondaro::AppState>(result)), liveClock);
  answer.clear();
}

// Opens the kept business whose snapshot's bytes are in slot 0 and whose journal since that
// snapshot (a JSON array of {"action", "at"} entries) is in slot 1; the answer is
// empty when it opened, else the message that says why not, and the business open
// before stays as it was.
EMSCRIPTEN_KEEPALIVE void ondaro_open(std::size_t snapshotLength, std::size_t journalLength) {
  auto result = ondaro::openKept(slotText(0, snapshotLength), slotText(1, journalLength));
  // A snapshot and its journal are large and read once: their room is given back.
  std::string().swap(slots[0]);
  std::string().swap(slots[1]);
  if (auto* error = std::get_if<std::string>(&result)) {
    answer = std::move(*error);
    return;
  }
  auto& kept = std::get<ondaro::KeptBusiness>(result);
  store.emplace(std::move(kept.state), liveClock, kept.ids);
  answer.clear();
}

// The current state and id counter as a snapshot's bytes, as the answer (empty before a
// load).
EMSCRIPTEN_KEEPALIVE void ondaro_save() {
  answer = store ? ondaro::saveSnapshot(store->state(), store->ids()) : std::string();
}

// Makes the dataset text in slot 0 ready to keep as a new business, leaving the business
// on screen as it is. Gives -1 with the loader's message as the answer when it is not a
// dataset; else the length L of the business's label ({"name", "city"} as JSON), and the
// answer holds that label followed by the new business's snapshot bytes.
EMSCRIPTEN_KEEPALIVE int ondaro_keepable(std::size_t length) {
  auto result = ondaro::loadDatasetText(slotText(0, length), liveClock());
  std::string().swap(slots[0]);
  if (auto* error = std::get_if<std::string>(&result)) {
    answer = std::move(*error);
    return -1;
  }
  const auto& state = std::get<ondaro::AppState>(result);
  answer = nlohmann::json{{"name", state.business.name}, {"city", state.business.city}}.dump();
  const auto labelLength = static_cast<int>(answer.size());
  answer += ondaro::saveSnapshot(state, ondaro::IdCounter());
  return labelLength;
}

// A business of the owner's own from the new-business sheet's fields in slot 0 (JSON, as
// the sheet's params): true with its dataset text as the answer, else false with the
// text that says why not.
EMSCRIPTEN_KEEPALIVE bool ondaro_new_business(std::size_t length) {
  auto params = ondaro::ViewParams::parse(slotText(0, length), nullptr, false);
  if (!params.is_object()) params = ondaro::ViewParams::object();
  const ondaro::NewBusinessFields fields = ondaro::newBusinessFieldsOf(params);
  if (auto refusal = ondaro::newBusinessRefusal(fields)) {
    answer = std::move(*refusal);
    return false;
  }
  answer = ondaro::newBusinessDatasetText(fields);
  return true;
}

// The business on screen as a dataset file, the samples' format with absolute times, as
// the answer (empty before a load).
EMSCRIPTEN_KEEPALIVE void ondaro_export() { answer = store ? ondaro::datasetText(store->state()) : std::string(); }

// The clock, in milliseconds, that the last dispatch read: kept with the action so
// that opening the business replays it as it happened (0 before the first dispatch).
EMSCRIPTEN_KEEPALIVE double ondaro_dispatch_clock() {
  return store ? static_cast<double>(store->lastClock().ms()) : 0;
}

// Dispatches the action in slot 0; true when it changed the state.
EMSCRIPTEN_KEEPALIVE bool ondaro_dispatch(std::size_t length) {
  if (!store) return false;
  auto json = nlohmann::ordered_json::parse(slotText(0, length), nullptr, false);
  if (json.is_discarded()) return false;
  auto action = ondaro::decodeAction(json);
  return action && store->dispatch(*action);
}

// The view named in slot 0 with the parameters in slot 1, as the answer ("null" for an
// unknown view or before a load).
EMSCRIPTEN_KEEPALIVE void ondaro_view(std::size_t nameLength, std::size_t paramsLength) {
  answer = viewModelText(slotText(0, nameLength), slotText(1, paramsLength));
}

}  // extern "C"
