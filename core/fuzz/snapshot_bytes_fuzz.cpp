// Any bytes offered as a kept business's snapshot are either read or refused with a
// message; a snapshot that is read is written out again and reads back to the very
// same bytes, so nothing a file can hold is half taken.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "keep/snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ondaro;
  // The page hands the core a snapshot in memory it allocated, aligned as any allocation is.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto read = loadSnapshot(bytes);
  if (auto* problem = std::get_if<std::string>(&read)) {
    if (problem->empty()) __builtin_trap();  // a refusal must say why
    return 0;
  }
  auto& kept = std::get<KeptBusiness>(read);
  const std::string written = saveSnapshot(kept.state, kept.ids);
  auto again = loadSnapshot(written);
  auto* reread = std::get_if<KeptBusiness>(&again);
  if (!reread || saveSnapshot(reread->state, reread->ids) != written) __builtin_trap();
  return 0;
}
