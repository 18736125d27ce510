// The page's door into the core: load a dataset or open a kept business, dispatch
// actions, read view models, save the state for keeping and export it as a dataset.
// Everything crosses as bytes in the core's memory, so no C++ exception or type leaks
// into JavaScript: the page writes into the two slots the core lends it, calls in with
// the lengths, and reads the answer where the core left it. All of it is UTF-8 JSON text
// but a snapshot, which crosses as the bytes it is kept in.
//
// A business connected to a server syncs once the page starts it: dispatches then go
// through the device's side of sync, whose push the page reads after each, and the
// screens draw its current state.
#include <array>
#include <limits>
#include <stdexcept>
#include <variant>
#include <vector>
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
#include "sync/device_sync.h"
#include "sync/protocol.h"
#include "views/new_business_sheet_view.h"
#include "views/view_registry.h"

namespace {

using ondaro::Timestamp;

std::optional<ondaro::StateStore> store;
std::optional<ondaro::sync::DeviceSync> syncing;
// The push the last synced dispatch made, as sync_push takes it: {cid, action, at, seq}.
std::optional<ondaro::sync::Json> lastPush;
Timestamp lastSyncClock;
std::array<std::string, 2> slots;
// The last answer, kept until the page has read it straight from memory.
std::string answer;

Timestamp liveClock() { return Timestamp(static_cast<std::int64_t>(emscripten_date_now())); }

std::string_view slotText(int slot, std::size_t length) {
  return std::string_view(slots[slot]).substr(0, length);
}

// What the screens draw: the synced device's current state while syncing.
const ondaro::AppState& shownState() { return syncing ? *syncing->current() : store->state(); }

std::string viewModelText(std::string_view name, std::string_view paramsText) {
  if (!store) return "null";
  auto params = ondaro::ViewParams::parse(paramsText, nullptr, false);
  if (params.is_discarded()) params = ondaro::ViewParams::object();
  return ondaro::buildView(name, shownState(), params, liveClock()).value_or("null");
}

void stopSyncing() {
  syncing.reset();
  lastPush.reset();
}

using SyncJson = ondaro::sync::Json;

// A start's or a pending action's whole number, or nothing when it is missing or not one.
std::optional<std::int64_t> wholeNumber(const SyncJson& object, const char* name, std::int64_t least) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  const auto number = found->get<std::int64_t>();
  if (number < least) return std::nullopt;
  return number;
}

// {person, device, seq, nextCid, pending: [{cid, action, at, seq}]} as the host's keep_open
// gives it, or the message that says what is wrong with it.
std::variant<ondaro::sync::DeviceSync, std::string> syncOf(const SyncJson& start) {
  if (!start.is_object()) return std::string("The sync start must be an object");
  const auto person = start.find("person");
  if (person == start.end() || !person->is_string() || person->get_ref<const std::string&>().empty()) {
    return std::string("The sync start's person must name a person");
  }
  const auto device = wholeNumber(start, "device", 1);
  const auto seq = wholeNumber(start, "seq", 0);
  const auto nextCid = wholeNumber(start, "nextCid", 1);
  if (!device || !seq || !nextCid) return std::string("The sync start's device, seq and nextCid must be whole numbers");
  const auto pendingList = start.find("pending");
  if (pendingList == start.end() || !pendingList->is_array()) {
    return std::string("The sync start's pending must be a list");
  }
  std::vector<ondaro::sync::PendingAction> pending;
  std::int64_t lastCid = 0;
  for (const SyncJson& entry : *pendingList) {
    const auto cid = entry.is_object() ? wholeNumber(entry, "cid", lastCid + 1) : std::nullopt;
    const auto at =
        entry.is_object() ? wholeNumber(entry, "at", std::numeric_limits<std::int64_t>::min()) : std::nullopt;
    const auto heard = entry.is_object() ? wholeNumber(entry, "seq", 0) : std::nullopt;
    const auto action = entry.is_object() ? entry.find("action") : entry.end();
    if (!cid || !at || !heard || action == entry.end() || !action->is_object()) {
      return std::string("The sync start's pending actions must each be {cid, action, at, seq}, in cid order");
    }
    pending.push_back(ondaro::sync::PendingAction{*cid, *action, Timestamp(*at), *heard});
    lastCid = *cid;
  }
  return ondaro::sync::DeviceSync(ondaro::KeptBusiness{store->state(), store->ids()}, *seq, person->get<std::string>(),
                                  *device, std::move(pending), *nextCid);
}

std::string syncStateText() {
  if (!syncing) return "null";
  return SyncJson{{"person", syncing->person()},
                  {"device", syncing->device()},
                  {"seq", syncing->seq()},
                  {"waiting", syncing->pending().size()},
                  {"nextCid", syncing->nextCid()}}
      .dump();
}

std::string receivedText(const ondaro::sync::DeviceSync::Received& received, std::optional<std::string> error = {}) {
  SyncJson moved = SyncJson::array();
  for (const auto& [from, to] : received.moved) moved.push_back({{"from", from}, {"to", to}});
  SyncJson answer{{"changed", received.changed},
                  {"moved", std::move(moved)},
                  {"waiting", syncing ? syncing->pending().size() : 0},
                  {"seq", syncing ? syncing->seq() : 0}};
  if (error) answer["error"] = *error;
  return answer.dump(-1, ' ', false, SyncJson::error_handler_t::replace);
}

// A server event the host passed on: applied and refused entries change what the
// device holds, a welcome with a snapshot starts it over; the rest is the page's.
ondaro::sync::DeviceSync::Received receiveEvent(const ondaro::sync::ServerMessage& message) {
  using namespace ondaro::sync;
  if (const auto* applied = std::get_if<Applied>(&message)) return syncing->receive(*applied);
  if (const auto* refused = std::get_if<Refused>(&message)) return syncing->receive(*refused);
  const auto* welcome = std::get_if<Welcome>(&message);
  if (!welcome || !welcome->snapshot) return {};
  auto kept = ondaro::loadSnapshot(*welcome->snapshot);
  if (auto* error = std::get_if<std::string>(&kept)) throw std::runtime_error(*error);
  auto& confirmed = std::get<ondaro::KeptBusiness>(kept);
  return {syncing->restart(std::move(confirmed), welcome->seq, welcome->decided.value_or(0)), {}};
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
  stopSyncing();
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
  stopSyncing();
  store.emplace(std::move(kept.state), liveClock, kept.ids);
  answer.clear();
}

// The current state and id counter as a snapshot's bytes, as the answer (empty before a
// load). A synced business is kept as the server confirmed it.
EMSCRIPTEN_KEEPALIVE void ondaro_save() {
  if (syncing) {
    answer = syncing->confirmedSnapshot();
    return;
  }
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
EMSCRIPTEN_KEEPALIVE void ondaro_export() { answer = store ? ondaro::datasetText(shownState()) : std::string(); }

// The clock, in milliseconds, that the last dispatch read: kept with the action so
// that opening the business replays it as it happened (0 before the first dispatch).
EMSCRIPTEN_KEEPALIVE double ondaro_dispatch_clock() {
  if (syncing) return static_cast<double>(lastSyncClock.ms());
  return store ? static_cast<double>(store->lastClock().ms()) : 0;
}

// Dispatches the action in slot 0; true when it changed the state. While syncing, the
// push it made for the server, if any, is ondaro_sync_push's.
EMSCRIPTEN_KEEPALIVE bool ondaro_dispatch(std::size_t length) {
  if (!store) return false;
  auto json = nlohmann::ordered_json::parse(slotText(0, length), nullptr, false);
  if (json.is_discarded()) return false;
  if (syncing) {
    lastPush.reset();
    if (!json.is_object()) return false;
    lastSyncClock = liveClock();
    auto dispatched = syncing->dispatch(json, lastSyncClock);
    if (dispatched.push) {
      lastPush = SyncJson{{"cid", dispatched.push->cid}, {"action", std::move(dispatched.push->action)},
                          {"at", lastSyncClock.ms()}, {"seq", dispatched.push->seq}};
    }
    return dispatched.changed;
  }
  auto action = ondaro::decodeAction(json);
  return action && store->dispatch(*action);
}

// Starts syncing the business open, as confirmed at the start's seq, from the JSON in
// slot 0: {person, device, seq, nextCid, pending: [{cid, action, at, seq}]}. True when it
// started; else false with the message as the answer, and nothing syncs.
EMSCRIPTEN_KEEPALIVE bool ondaro_sync_start(std::size_t length) {
  stopSyncing();
  if (!store) {
    answer = "No business is open to sync";
    return false;
  }
  auto start = SyncJson::parse(slotText(0, length), nullptr, false);
  auto made = syncOf(start);
  if (auto* error = std::get_if<std::string>(&made)) {
    answer = std::move(*error);
    return false;
  }
  syncing.emplace(std::move(std::get<ondaro::sync::DeviceSync>(made)));
  answer.clear();
  return true;
}

// The push of the last dispatch as the answer, {cid, action, at}, or "null" when it made none.
EMSCRIPTEN_KEEPALIVE void ondaro_sync_push() { answer = lastPush ? lastPush->dump() : "null"; }

// The server event in slot 0 (an applied, refused or welcome message as the host passed
// it on): the answer is {changed, moved: [{from, to}], waiting, seq}, with `error` when
// the event cannot be read or its snapshot opened, and then nothing changed.
EMSCRIPTEN_KEEPALIVE void ondaro_sync_receive(std::size_t length) {
  if (!syncing) {
    answer = receivedText({}, "Nothing is syncing");
    return;
  }
  auto decoded = ondaro::sync::decodeServerMessage(slotText(0, length));
  std::string().swap(slots[0]);
  if (auto* error = std::get_if<std::string>(&decoded)) {
    answer = receivedText({}, *error);
    return;
  }
  try {
    answer = receivedText(receiveEvent(std::get<ondaro::sync::ServerMessage>(decoded)));
  } catch (const std::exception& error) {
    answer = receivedText({}, std::string("The server's snapshot cannot be opened: ") + error.what());
  }
}

// The confirmed state to keep, as the answer (a snapshot's bytes); gives its seq, or -1
// when nothing syncs.
EMSCRIPTEN_KEEPALIVE double ondaro_sync_snapshot() {
  if (!syncing) {
    answer.clear();
    return -1;
  }
  answer = syncing->confirmedSnapshot();
  return static_cast<double>(syncing->seq());
}

// The confirmed state's bytes as every device and the server hold them, as the answer
// (empty when nothing syncs).
EMSCRIPTEN_KEEPALIVE void ondaro_sync_shared() {
  answer = syncing ? ondaro::sync::sharedStateBytes(syncing->confirmed(), syncing->confirmedIds()) : std::string();
}

// {person, device, seq, waiting, nextCid} as the answer, or "null" when nothing syncs.
EMSCRIPTEN_KEEPALIVE void ondaro_sync_state() { answer = syncStateText(); }

// The view named in slot 0 with the parameters in slot 1, as the answer ("null" for an
// unknown view or before a load).
EMSCRIPTEN_KEEPALIVE void ondaro_view(std::size_t nameLength, std::size_t paramsLength) {
  answer = viewModelText(slotText(0, nameLength), slotText(1, paramsLength));
}

}  // extern "C"
