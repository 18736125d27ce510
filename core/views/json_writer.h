#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace ondaro {

// A view model written out as JSON text while it is decided, value by value: no tree
// of values is built, kept and torn down between a view and the page. Texts go out as
// they are held (UTF-8), with quotes, backslashes and control characters escaped.
//
// Objects and arrays are opened and closed by the JsonObject and JsonArray scopes below;
// a function that writes one value takes the writer and writes exactly one.
class JsonWriter {
 public:
  JsonWriter() : writer_(buffer_) {}
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void null() { writer_.Null(); }
  void value(std::nullptr_t) { null(); }
  void value(bool flag) { writer_.Bool(flag); }
  void value(std::string_view text) { writer_.String(text.data(), static_cast<rapidjson::SizeType>(text.size())); }
  void value(const std::string& text) { value(std::string_view(text)); }
  void value(const char* text) {
    if (text) {
      value(std::string_view(text));
    } else {
      null();
    }
  }
  // JSON has no infinity and no NaN: such a number is written as null.
  void value(double number) {
    if (std::isfinite(number)) {
      writer_.Double(number);
    } else {
      null();
    }
  }
  template <typename Integer>
    requires(std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>)
  void value(Integer number) {
    if constexpr (std::is_signed_v<Integer>) {
      writer_.Int64(static_cast<std::int64_t>(number));
    } else {
      writer_.Uint64(static_cast<std::uint64_t>(number));
    }
  }
  // An absent value is written as null.
  template <typename T>
  void value(const std::optional<T>& maybe) {
    if (maybe) {
      value(*maybe);
    } else {
      null();
    }
  }

  // JSON text that another writer wrote (a remembered piece of a view), as one value.
  void raw(std::string_view json) {
    writer_.RawValue(json.data(), json.size(), rapidjson::kObjectType);
  }

  // The text written so far: one whole value once every scope has closed.
  std::string_view text() const { return {buffer_.GetString(), buffer_.GetSize()}; }

 private:
  friend class JsonObject;
  friend class JsonArray;
  void key(std::string_view name) { writer_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size())); }

  rapidjson::StringBuffer buffer_;
  rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

// An object, open while the scope lives: fields are written in the order given.
class JsonObject {
 public:
  explicit JsonObject(JsonWriter& out) : out_(out) { out_.writer_.StartObject(); }
  ~JsonObject() { out_.writer_.EndObject(); }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  template <typename T>
  JsonObject& field(std::string_view name, const T& value) {
    out_.key(name);
    out_.value(value);
    return *this;
  }
  // Names a field whose value the caller writes next, through the writer returned.
  JsonWriter& key(std::string_view name) {
    out_.key(name);
    return out_;
  }

 private:
  JsonWriter& out_;
};

// An array, open while the scope lives.
class JsonArray {
 public:
  explicit JsonArray(JsonWriter& out) : out_(out) { out_.writer_.StartArray(); }
  ~JsonArray() { out_.writer_.EndArray(); }
  JsonArray(const JsonArray&) = delete;
  JsonArray& operator=(const JsonArray&) = delete;

  template <typename T>
  JsonArray& add(const T& value) {
    out_.value(value);
    return *this;
  }
  // The writer, for an element the caller writes itself.
  JsonWriter& out() { return out_; }

 private:
  JsonWriter& out_;
};

}  // namespace ondaro
