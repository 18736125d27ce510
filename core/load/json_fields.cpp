/*
 * Reads typed values out of one JSON object and puts the member's full place in the error when one
 * does not fit. Two private methods set the rules: required throws when a member is absent but
 * lets null through, and has counts null as absent. The optional getters ask has first, then call
 * the strict getter, so a present member of the wrong kind still throws.
 */
#include "load/json_fields.h"

#include <cstdint>
#include <limits>

namespace ondaro {

// Keeps a reference to the object, not a copy, so the document must outlive this and whatever
// object() returns from it.
JsonFields::JsonFields(const nlohmann::ordered_json& object, std::string path)
    : object_(object), path_(std::move(path)) {}

Timestamp readTime(const nlohmann::ordered_json& value, const std::string& place) {
  // Times arrive resolved: milliseconds, or null for a time that could not be read.
  if (value.is_null()) return Timestamp::invalid();
  // The parser holds a number from 0 up as unsigned: 9223372036854775807 fits, while one more
  // would turn negative when read as signed.
  const bool fits = !value.is_number_unsigned() ||
                    value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (value.is_number_integer() && fits) return Timestamp(value.get<std::int64_t>());
  throw DatasetError(place + " must be a time in milliseconds, or null");
}

std::string JsonFields::where(const char* name) const { return path_ + "." + name; }

bool JsonFields::has(const char* name) const {
  auto it = object_.find(name);
  return it != object_.end() && !it->is_null();
}

const nlohmann::ordered_json& JsonFields::required(const char* name) const {
  auto it = object_.find(name);
  if (it == object_.end()) throw DatasetError(where(name) + " is missing");
  return *it;
}

std::string JsonFields::text(const char* name) const {
  const auto& value = required(name);
  if (!value.is_string()) throw DatasetError(where(name) + " must be text");
  return value.get<std::string>();
}

std::optional<std::string> JsonFields::optionalText(const char* name) const {
  if (!has(name)) return std::nullopt;
  return text(name);
}

Paise JsonFields::paise(const char* name) const {
  const auto& value = required(name);
  // An amount above the largest signed one would wrap round to a negative amount.
  const bool fits = !value.is_number_unsigned() ||
                    value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<Paise>::max());
  // 1500 is accepted but 1500.0 is refused, because the parser holds it as floating point.
  if (value.is_number_integer() && fits) return value.get<Paise>();
  throw DatasetError(where(name) + " must be a whole number of paise");
}

std::optional<Paise> JsonFields::optionalPaise(const char* name) const {
  if (!has(name)) return std::nullopt;
  return paise(name);
}

double JsonFields::number(const char* name) const {
  const auto& value = required(name);
  if (!value.is_number()) throw DatasetError(where(name) + " must be a number");
  return value.get<double>();
}

// Null reads as false, like an absent member; 0 or "true" throws.
bool JsonFields::flag(const char* name) const {
  if (!has(name)) return false;
  const auto& value = required(name);
  if (!value.is_boolean()) throw DatasetError(where(name) + " must be true or false");
  return value.get<bool>();
}

// The member must be there, but its value may be null, which gives an invalid time.
Timestamp JsonFields::time(const char* name) const { return readTime(required(name), where(name)); }

std::vector<std::string> JsonFields::texts(const char* name) const {
  const auto& value = array(name);
  std::vector<std::string> result;
  for (const auto& element : value) {
    // One element of another kind refuses the whole list; the message names the list, not the
    // element.
    if (!element.is_string()) throw DatasetError(where(name) + " must hold only text");
    result.push_back(element.get<std::string>());
  }
  return result;
}

std::optional<std::vector<std::string>> JsonFields::optionalTexts(const char* name) const {
  if (!has(name)) return std::nullopt;
  return texts(name);
}

const nlohmann::ordered_json& JsonFields::array(const char* name) const {
  const auto& value = required(name);
  if (!value.is_array()) throw DatasetError(where(name) + " must be a list");
  return value;
}

// The new path extends this one: after object("track") at orders[2], a bad eta is reported as
// orders[2].track.eta.
JsonFields JsonFields::object(const char* name) const {
  const auto& value = required(name);
  if (!value.is_object()) throw DatasetError(where(name) + " must be an object");
  return JsonFields(value, where(name));
}

std::optional<JsonFields> JsonFields::optionalObject(const char* name) const {
  if (!has(name)) return std::nullopt;
  return object(name);
}

const nlohmann::ordered_json& JsonFields::value(const char* name) const { return required(name); }

}  // namespace ondaro
