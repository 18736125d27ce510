// The page's door into the core: load a dataset, dispatch actions, read view models.
// Everything crosses as JSON text, so no C++ exception or type leaks into JavaScript.
#include <optional>
#include <string>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "load/initial_state.h"
#include "reduce/decode_action.h"
#include "store/state_store.h"
#include "views/view_registry.h"

namespace {

using ondaro::Timestamp;

std::optional<ondaro::StateStore> store;

Timestamp liveClock() {
  static const emscripten::val date = emscripten::val::global("Date");
  return Timestamp(static_cast<std::int64_t>(date.call<double>("now")));
}

// Empty text when the dataset loaded, else the message that says why not.
std::string load(const std::string& datasetText) {
  auto result = ondaro::loadDatasetText(datasetText, liveClock());
  if (auto* error = std::get_if<std::string>(&result)) return *error;
  store.emplace(std::move(std::get<ondaro::AppState>(result)), liveClock);
  return {};
}

// True when the action changed the state.
bool dispatch(const std::string& actionText) {
  if (!store) return false;
  auto json = nlohmann::ordered_json::parse(actionText, nullptr, false);
  if (json.is_discarded()) return false;
  auto action = ondaro::decodeAction(json);
  return action && store->dispatch(*action);
}

// The view model as JSON text, or "null" for an unknown view or before a load.
std::string view(const std::string& name, const std::string& paramsText) {
  if (!store) return "null";
  auto params = nlohmann::json::parse(paramsText, nullptr, false);
  if (params.is_discarded()) params = nlohmann::json::object();
  auto model = ondaro::buildView(name, store->state(), params, liveClock());
  return model ? model->dump() : "null";
}

}  // namespace

EMSCRIPTEN_BINDINGS(ondaro_core) {
  emscripten::function("load", &load);
  emscripten::function("dispatch", &dispatch);
  emscripten::function("view", &view);
}
