// The page's door into the core: load a dataset, dispatch actions, read view models.
// Everything crosses as JSON text, so no C++ exception or type leaks into JavaScript.
#include <optional>
#include <string>

#include <emscripten/bind.h>
#include <emscripten/html5.h>
#include <emscripten/val.h>

#include "load/initial_state.h"
#include "reduce/decode_action.h"
#include "store/state_store.h"
#include "views/view_registry.h"

namespace {

using ondaro::Timestamp;

std::optional<ondaro::StateStore> store;
// The last view model's text, kept until the page has read it straight from memory.
std::string viewText;

Timestamp liveClock() { return Timestamp(static_cast<std::int64_t>(emscripten_date_now())); }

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

std::string viewModelText(const std::string& name, const std::string& paramsText) {
  if (!store) return "null";
  auto params = ondaro::ViewParams::parse(paramsText, nullptr, false);
  if (params.is_discarded()) params = ondaro::ViewParams::object();
  return ondaro::buildView(name, store->state(), params, liveClock()).value_or("null");
}

// The view model as UTF-8 JSON bytes ("null" for an unknown view or before a load): a
// window onto the core's memory that holds until the next call, for the page to decode
// at once. Handing over a string would copy it and scan it byte by byte on the way.
emscripten::val view(const std::string& name, const std::string& paramsText) {
  viewText = viewModelText(name, paramsText);
  const auto* bytes = reinterpret_cast<const unsigned char*>(viewText.data());
  return emscripten::val(emscripten::typed_memory_view(viewText.size(), bytes));
}

}  // namespace

EMSCRIPTEN_BINDINGS(ondaro_core) {
  emscripten::function("load", &load);
  emscripten::function("dispatch", &dispatch);
  emscripten::function("view", &view);
}
