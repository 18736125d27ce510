#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/enums.h"
#include "model/records.h"

namespace ondaro {

// Reads the fields of one action object from the page. A field that is missing or of
// the wrong kind does not throw: it is noted, and the action is then dropped whole.
// An optional field that is absent or null is none.
class ActionFields {
 public:
  explicit ActionFields(const nlohmann::ordered_json& object) : object_(object) {}

  bool ok() const { return ok_; }

  std::string text(const char* name);
  std::optional<std::string> optionalText(const char* name);
  std::vector<std::string> texts(const char* name);
  Paise paise(const char* name);
  std::optional<Paise> optionalPaise(const char* name);
  Timestamp time(const char* name);
  std::int64_t integer(const char* name);
  bool flag(const char* name);
  bool optionalFlag(const char* name);  // absent is false
  nlohmann::ordered_json value(const char* name);  // of any kind

  template <class Enum>
  Enum choice(const char* name) {
    if (auto value = optionalChoice<Enum>(name)) return *value;
    return refuse(Enum{});
  }

  template <class Enum>
  std::optional<Enum> optionalChoice(const char* name) {
    auto value = optionalText(name);
    if (!value) return std::nullopt;
    if (auto parsed = fromText<Enum>(*value)) return parsed;
    refuse(0);
    return std::nullopt;
  }

 private:
  const nlohmann::ordered_json* find(const char* name) const;
  const nlohmann::ordered_json* required(const char* name);

  template <class T>
  T refuse(T fallback) {
    ok_ = false;
    return fallback;
  }

  const nlohmann::ordered_json& object_;
  bool ok_ = true;
};

}  // namespace ondaro
