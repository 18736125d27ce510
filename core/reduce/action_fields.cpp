/*
 * Reads named fields out of one JSON object, which must outlive the reader because only a
 * reference to it is held. Each getter returns a usable fallback when a field is missing or wrong
 * and clears one shared flag, which is never set again. The caller therefore reads everything
 * first and checks ok() once at the end.
 */
#include "reduce/action_fields.h"

#include <limits>

namespace ondaro {
namespace {

// No business handles ten lakh crore rupees; the bound keeps every sum of amounts
// far inside 64 bits.
constexpr std::int64_t kLargestPaise = 1'000'000'000'000'000;
// The latest instant a date can represent, either side of the epoch.
constexpr std::int64_t kLargestMs = 8'640'000'000'000'000;

// Accepts integers from -largest to largest, both included, and refuses numbers held as floating
// point, even 5.0.
std::optional<std::int64_t> wholeNumber(const nlohmann::ordered_json& value, std::int64_t largest) {
  if (value.is_number_unsigned()) {
    // Unsigned values are compared before the cast: one above the signed 64-bit maximum would
    // otherwise turn negative and could slip under the bound.
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(largest)) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<std::int64_t>();
  if (number < -largest || number > largest) return std::nullopt;
  return number;
}

}  // namespace

const nlohmann::ordered_json* ActionFields::find(const char* name) const {
  auto it = object_.find(name);
  if (it == object_.end() || it->is_null()) return nullptr;
  return &*it;
}

const nlohmann::ordered_json* ActionFields::required(const char* name) {
  const auto* value = find(name);
  if (!value) ok_ = false;
  return value;
}

std::string ActionFields::text(const char* name) {
  const auto* value = required(name);
  if (!value || !value->is_string()) return refuse(std::string());
  return value->get<std::string>();
}

std::optional<std::string> ActionFields::optionalText(const char* name) {
  // Only an absent or null field is none; one that is present with the wrong kind goes through
  // text() and drops the action.
  if (!find(name)) return std::nullopt;
  return text(name);
}

std::vector<std::string> ActionFields::texts(const char* name) {
  const auto* value = required(name);
  // An empty array is a good value and gives an empty list, while a single element that is not a
  // string refuses the whole field.
  if (!value || !value->is_array()) return refuse(std::vector<std::string>());
  std::vector<std::string> result;
  result.reserve(value->size());
  for (const auto& element : *value) {
    if (!element.is_string()) return refuse(std::vector<std::string>());
    result.push_back(element.get<std::string>());
  }
  return result;
}

Paise ActionFields::paise(const char* name) {
  const auto* value = required(name);
  // required() has already cleared ok_, so the zero is only a placeholder.
  if (!value) return 0;
  if (auto number = wholeNumber(*value, kLargestPaise)) return *number;
  return refuse(Paise{0});
}

std::optional<Paise> ActionFields::optionalPaise(const char* name) {
  if (!find(name)) return std::nullopt;
  return paise(name);
}

Timestamp ActionFields::time(const char* name) {
  const auto* value = required(name);
  if (!value) return Timestamp::invalid();
  if (auto ms = wholeNumber(*value, kLargestMs)) return Timestamp(*ms);
  return refuse(Timestamp::invalid());
}

std::int64_t ActionFields::integer(const char* name) {
  const auto* value = required(name);
  if (!value) return 0;
  if (auto number = wholeNumber(*value, std::numeric_limits<std::int64_t>::max())) return *number;
  return refuse(std::int64_t{0});
}

bool ActionFields::flag(const char* name) {
  const auto* value = required(name);
  if (!value || !value->is_boolean()) return refuse(false);
  return value->get<bool>();
}

bool ActionFields::optionalFlag(const char* name) {
  if (!find(name)) return false;
  return flag(name);
}

nlohmann::ordered_json ActionFields::value(const char* name) {
  const auto* value = required(name);
  // A JSON null counts as missing here too, so it clears ok_.
  return value ? *value : nlohmann::ordered_json();
}

}  // namespace ondaro
