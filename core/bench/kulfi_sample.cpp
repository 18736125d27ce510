/*
 * Reads the demo dataset from disk on the first call and keeps the parsed state for the rest of
 * the process.
 */
#include "bench/kulfi_sample.h"

#include <fstream>
#include <sstream>
#include <string>

#include "bench/large_dataset.h"
#include "load/initial_state.h"

namespace ondaro::bench {

const AppState& kulfiSample() {
  static const AppState state = [] {
    std::ifstream in(std::string(ONDARO_DEMOS_DIR) + "/kulfi.json");
    std::stringstream text;
    text << in.rdbuf();
    // A result that is not an AppState makes std::get throw here.
    return std::get<AppState>(loadDatasetText(text.str(), kGeneratedAt));
  }();
  return state;
}

}  // namespace ondaro::bench
