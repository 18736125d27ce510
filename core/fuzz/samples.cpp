/*
 * Reads the sample datasets from JSON files under ONDARO_DEMOS_DIR. Each is parsed on first
 * request and kept in a function-local static, so callers can tell datasets apart by address.
 */
#include "samples.h"

#include <fstream>
#include <sstream>
#include <string>

namespace ondaro::fuzzing {
namespace {

nlohmann::ordered_json readSample(const char* name) {
  std::ifstream in(std::string(ONDARO_DEMOS_DIR) + "/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::ordered_json::parse(text.str());
}

}  // namespace

const nlohmann::ordered_json& kulfiDataset() {
  static const nlohmann::ordered_json dataset = readSample("kulfi");
  return dataset;
}

const nlohmann::ordered_json& tiffinDataset() {
  static const nlohmann::ordered_json dataset = readSample("tiffin");
  return dataset;
}

}  // namespace ondaro::fuzzing
