/*
 * Holds a dataset as parsed JSON, as JSON text or as just a name, and converts between the first
 * two only when json() or text() is called, afresh each time.
 */
#include "model/dataset_as_loaded.h"

namespace ondaro {

DatasetAsLoaded DatasetAsLoaded::ofText(std::string text) {
  DatasetAsLoaded dataset;
  dataset.held_ = std::move(text);
  return dataset;
}

DatasetAsLoaded DatasetAsLoaded::keptApartAs(std::string name) {
  DatasetAsLoaded dataset;
  dataset.held_ = KeptApart{std::move(name)};
  return dataset;
}

// Points into held_, so the result is valid only while this object lives unchanged.
const std::string* DatasetAsLoaded::keptApartName() const {
  const auto* apart = std::get_if<KeptApart>(&held_);
  return apart ? &apart->name : nullptr;
}

nlohmann::ordered_json DatasetAsLoaded::json() const {
  if (const auto* text = std::get_if<std::string>(&held_)) return nlohmann::ordered_json::parse(*text);
  if (const auto* json = std::get_if<nlohmann::ordered_json>(&held_)) return *json;
  return nullptr;
}

std::string DatasetAsLoaded::text() const {
  if (const auto* text = std::get_if<std::string>(&held_)) return *text;
  if (const auto* json = std::get_if<nlohmann::ordered_json>(&held_)) {
    return json->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  return std::string();
}

bool operator==(const DatasetAsLoaded& a, const DatasetAsLoaded& b) {
  const std::string* apartA = a.keptApartName();
  const std::string* apartB = b.keptApartName();
  // Names decide once either side is held apart: json() gives null for such a dataset, which would
  // make any two of them equal. Otherwise parsed values are compared, so spacing in a text does
  // not matter.
  if (apartA || apartB) return apartA && apartB && *apartA == *apartB;
  return a.json() == b.json();
}

}  // namespace ondaro
