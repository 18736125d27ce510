// The core built for Node to check its view models against the page's types: it walks
// a sample through the random-action generator's actions and, after each, builds every
// view for every persona with the fuzzers' screen parameters, at both widths. The test
// in ui/contract/ calls in and validates what comes out; everything crosses as JSON
// text through the same slot-and-answer door the page uses.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten/emscripten.h>
#include <fuzzer/FuzzedDataProvider.h>

#include "arbitrary/random_actions.h"
#include "every_view.h"
#include "load/initial_state.h"
#include "reduce/decode_action.h"
#include "samples.h"
#include "view_params_picker.h"
#include "views/json_writer.h"
#include "views/view_registry.h"

namespace {

using namespace ondaro;
using Json = nlohmann::ordered_json;

// A fixed start, so that a seed and a step name one state.
constexpr std::int64_t kLoadedAt = 1'765'000'000'000;
// Bytes enough for one set of screen parameters: a typed text may take 300 of them,
// and those picked last would otherwise be left with none and always read empty.
constexpr std::size_t kParamBytes = 8192;

struct Walk {
  StatePtr state;
  IdCounter ids;
  Timestamp clock{kLoadedAt};
  arbitrary::RandomActions actions;
  std::mt19937_64 rng;
};

std::optional<Walk> walk;
std::string answer;

const Json& sample(int which) { return which == 1 ? fuzzing::tiffinDataset() : fuzzing::kulfiDataset(); }

ViewParams pickParams() {
  std::vector<std::uint8_t> bytes(kParamBytes);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(walk->rng());
  FuzzedDataProvider provider(bytes.data(), bytes.size());
  return fuzzing::pickViewParams(provider, *walk->state);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* contract_answer() { return answer.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t contract_answer_size() { return answer.size(); }

// Loads sample 0 (kulfi) or 1 (tiffin) for a walk of the given seed.
EMSCRIPTEN_KEEPALIVE void contract_start(int which, std::uint32_t seed) {
  walk.emplace(Walk{std::make_shared<const AppState>(buildInitialState(sample(which), Timestamp(kLoadedAt))),
                    IdCounter{}, Timestamp(kLoadedAt), arbitrary::RandomActions(seed, kLoadedAt, sample(1 - which)),
                    std::mt19937_64(seed)});
}

// Takes the walk's next step; the answer is the action as the page would have sent it.
EMSCRIPTEN_KEEPALIVE void contract_step() {
  const Json json = walk->actions.next(*walk->state, walk->ids);
  // The clock moves on by up to half a day, so that days turn and orders fall due.
  walk->clock = Timestamp(walk->clock.ms() + static_cast<std::int64_t>(walk->rng() % (12 * kMsPerHour)));
  if (auto action = decodeAction(json)) {
    Context ctx{walk->clock, walk->ids};
    walk->state = reduce(walk->state, *action, ctx);
  }
  answer = json.dump();
}

// Every view for every persona at this step, with one new set of screen parameters
// at both widths and with none: [{"persona", "params", "views": {name: model}}].
EMSCRIPTEN_KEEPALIVE void contract_views() {
  static const std::vector<std::string_view> names = viewNames();
  JsonWriter out;
  {
    JsonArray builds(out);
    for (const Id& persona : fuzzing::personas(*walk->state)) {
      const StatePtr seenBy = fuzzing::viewedAs(persona, walk->state);
      ViewParams wide = pickParams();
      wide["wide"] = true;
      ViewParams narrow = wide;
      narrow["wide"] = false;
      for (const ViewParams& params : {wide, narrow, ViewParams::object()}) {
        JsonObject build(out);
        build.field("persona", persona);
        build.key("params").raw(params.dump(-1, ' ', false, Json::error_handler_t::replace));
        JsonObject views(build.key("views"));
        for (std::string_view name : names) views.key(name).raw(*buildView(name, *seenBy, params, walk->clock));
      }
    }
  }
  answer = std::string(out.text());
}

}  // extern "C"
