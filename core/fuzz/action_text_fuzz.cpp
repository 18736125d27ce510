// Any text the page could hand to dispatch: parsed, decoded into an action or refused,
// and applied to a loaded sample.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "samples.h"
#include "load/initial_state.h"
#include "reduce/decode_action.h"
#include "reduce/reduce.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ondaro;
  constexpr Timestamp kNow{1'765'000'000'000};
  static const StatePtr kulfi = std::make_shared<const AppState>(buildInitialState(fuzzing::kulfiDataset(), kNow));
  const auto json =
      nlohmann::ordered_json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
  if (json.is_discarded()) return 0;
  const auto action = decodeAction(json);
  if (!action) return 0;
  IdCounter ids;
  Context ctx{kNow, ids};
  if (!reduce(kulfi, *action, ctx)) __builtin_trap();
  return 0;
}
