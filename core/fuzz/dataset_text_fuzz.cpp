// Any text offered as a dataset either loads or is refused with a message; one that
// loads draws every screen for one of its personas, chosen by the text's bytes, so a
// run stays quick enough for millions of datasets while the corpus meets them all.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "every_view.h"
#include "load/initial_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ondaro;
  constexpr Timestamp kNow{1'765'000'000'000};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto result = loadDatasetText(text, kNow);
  if (auto* problem = std::get_if<std::string>(&result)) {
    if (problem->empty()) __builtin_trap();  // a refusal must say why
    return 0;
  }
  const StatePtr state = std::make_shared<const AppState>(std::move(std::get<AppState>(result)));
  fuzzing::buildEveryViewAs(std::hash<std::string_view>{}(text), state, ViewParams::object(), kNow);
  return 0;
}
