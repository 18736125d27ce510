#pragma once

#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace ondaro {

// The dataset exactly as it was loaded, which the state keeps so that a kept business
// is written out whole. Nothing reads it but the writer of a snapshot, so it stays in
// the form it came in: parsed when a sample or a reset loaded it, as its JSON text when
// a snapshot did, where parsing it at every opening would cost as much as the rest of
// the business. A kept business's dataset never changes, so whoever keeps the business
// may hold it apart and hand over only a name for it: the state then holds that name,
// and every snapshot written from it names the same dataset.
class DatasetAsLoaded {
 public:
  DatasetAsLoaded() = default;
  explicit DatasetAsLoaded(nlohmann::ordered_json json) : held_(std::move(json)) {}
  // The text a snapshot holds, kept as it is: it is only ever written out again.
  static DatasetAsLoaded ofText(std::string text);
  // The dataset held apart by whoever keeps the business, under `name`.
  static DatasetAsLoaded keptApartAs(std::string name);

  // The name the dataset is held apart under; nothing when the state holds it itself.
  const std::string* keptApartName() const;
  // Parsed, for comparing; a text that is not JSON throws the parser's error, and a
  // dataset held apart reads as null.
  nlohmann::ordered_json json() const;
  // The dataset as JSON text; a byte that is not UTF-8 written as U+FFFD. Empty for a
  // dataset held apart.
  std::string text() const;

  friend bool operator==(const DatasetAsLoaded& a, const DatasetAsLoaded& b);

 private:
  struct KeptApart {
    std::string name;
  };
  std::variant<nlohmann::ordered_json, std::string, KeptApart> held_;
};

}  // namespace ondaro
