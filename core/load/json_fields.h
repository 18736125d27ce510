#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "load/dataset_error.h"
#include "model/enums.h"
#include "model/records.h"

namespace ondaro {

// A resolved time: milliseconds, or null for a time that could not be read; anything
// else throws a DatasetError naming the place.
Timestamp readTime(const nlohmann::ordered_json& value, const std::string& place);

// Reads the members of one dataset object whose times are already resolved, and
// throws a DatasetError naming the object's place ("orders[2].messages") when a
// member is missing or of the wrong kind.
class JsonFields {
 public:
  JsonFields(const nlohmann::ordered_json& object, std::string path);

  const std::string& path() const { return path_; }
  // The member's place, to name it in a message: "orders[2].title".
  std::string where(const char* name) const;

  std::string text(const char* name) const;
  std::optional<std::string> optionalText(const char* name) const;
  Paise paise(const char* name) const;
  std::optional<Paise> optionalPaise(const char* name) const;
  double number(const char* name) const;
  bool flag(const char* name) const;  // absent is false
  Timestamp time(const char* name) const;
  std::vector<std::string> texts(const char* name) const;
  std::optional<std::vector<std::string>> optionalTexts(const char* name) const;
  const nlohmann::ordered_json& array(const char* name) const;
  JsonFields object(const char* name) const;
  std::optional<JsonFields> optionalObject(const char* name) const;
  const nlohmann::ordered_json& value(const char* name) const;  // of any kind

  template <class Enum>
  Enum choice(const char* name) const {
    const std::string value = text(name);
    if (auto parsed = fromText<Enum>(value)) return *parsed;
    throw DatasetError(where(name) + " has the unknown value \"" + value + "\"");
  }

  template <class Enum>
  std::optional<Enum> optionalChoice(const char* name) const {
    if (!has(name)) return std::nullopt;
    return choice<Enum>(name);
  }

 private:
  bool has(const char* name) const;
  const nlohmann::ordered_json& required(const char* name) const;

  const nlohmann::ordered_json& object_;
  std::string path_;
};

// Reads every element of a dataset array with the given reader.
template <class Record, class Reader>
List<Record> readList(const nlohmann::ordered_json& array, const std::string& path, Reader read) {
  std::vector<Record> records;
  records.reserve(array.size());
  for (std::size_t i = 0; i < array.size(); ++i) {
    const std::string place = path + "[" + std::to_string(i) + "]";
    if (!array[i].is_object()) throw DatasetError(place + " must be an object");
    records.push_back(read(JsonFields(array[i], place)));
  }
  return List<Record>(std::move(records));
}

}  // namespace ondaro
