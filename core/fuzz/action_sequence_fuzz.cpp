// A run of the application: actions picked from the bytes and from the state they meet,
// applied to each sample in turn, then every screen for every persona.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "action_picker.h"
#include "every_view.h"
#include "load/initial_state.h"
#include "reduce/decode_action.h"
#include "samples.h"
#include "view_params_picker.h"

namespace {

using namespace ondaro;

constexpr Timestamp kStart{1'765'000'000'000};
constexpr int kMostSteps = 200;
// The first bytes choose the screens' parameters, the rest the actions.
constexpr std::size_t kParamBytes = 32;

const StatePtr& loaded(const nlohmann::ordered_json& dataset) {
  static const StatePtr kulfi = std::make_shared<const AppState>(buildInitialState(fuzzing::kulfiDataset(), kStart));
  static const StatePtr tiffin = std::make_shared<const AppState>(buildInitialState(fuzzing::tiffinDataset(), kStart));
  return &dataset == &fuzzing::kulfiDataset() ? kulfi : tiffin;
}

void run(const StatePtr& start, const std::uint8_t* data, std::size_t size) {
  const std::size_t paramBytes = size < kParamBytes ? size : kParamBytes;
  FuzzedDataProvider bytes(data + paramBytes, size - paramBytes);
  StatePtr state = start;
  IdCounter ids;
  Timestamp clock = kStart;
  for (int step = 0; step < kMostSteps && bytes.remaining_bytes() > 0; ++step) {
    if (auto action = decodeAction(fuzzing::pickAction(bytes, *state))) {
      Context ctx{clock, ids};
      state = reduce(state, *action, ctx);
    }
    clock = Timestamp(clock.ms() + bytes.ConsumeIntegralInRange<std::int64_t>(0, 3 * kMsPerDay));
  }
  FuzzedDataProvider paramChoices(data, paramBytes);
  fuzzing::buildEveryView(state, fuzzing::pickViewParams(paramChoices, *state), clock);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  run(loaded(fuzzing::kulfiDataset()), data, size);
  run(loaded(fuzzing::tiffinDataset()), data, size);
  return 0;
}
