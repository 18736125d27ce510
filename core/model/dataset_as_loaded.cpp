/*
 * Converts the held dataset on demand between its two forms, without caching: json() on held text
 * parses it afresh at each call.
 */
#include "model/dataset_as_loaded.h"

namespace ondaro {

DatasetAsLoaded DatasetAsLoaded::ofText(std::string text) {
  DatasetAsLoaded dataset;
  dataset.held_ = std::move(text);
  return dataset;
}

nlohmann::ordered_json DatasetAsLoaded::json() const {
  if (const auto* text = std::get_if<std::string>(&held_)) return nlohmann::ordered_json::parse(*text);
  return std::get<nlohmann::ordered_json>(held_);
}

std::string DatasetAsLoaded::text() const {
  if (const auto* text = std::get_if<std::string>(&held_)) return *text;
  // Held text goes out unchanged, while a parsed value is dumped on one line.
  return std::get<nlohmann::ordered_json>(held_).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace ondaro
