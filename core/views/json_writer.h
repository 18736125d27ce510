#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ondaro {

// A view model written out as JSON text while it is decided, value by value: no tree
// of values is built, kept and torn down between a view and the page. Texts go out as
// they are held (UTF-8), with quotes, backslashes and control characters escaped.
//
// Objects and arrays are opened and closed by the JsonObject and JsonArray scopes below;
// a function that writes one value takes the writer and writes exactly one.
class JsonWriter {
 public:
  // Room for a typical view's text, so that writing it rarely grows the buffer.
  JsonWriter() { text_.reserve(4096); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void null() {
    startValue();
    text_ += "null";
  }
  void value(std::nullptr_t) { null(); }
  void value(bool flag) {
    startValue();
    text_ += flag ? "true" : "false";
  }
  void value(std::string_view text) {
    startValue();
    writeString(text);
  }
  void value(const std::string& text) { value(std::string_view(text)); }
  void value(const char* text) {
    if (text) {
      value(std::string_view(text));
    } else {
      null();
    }
  }
  // JSON has no infinity and no NaN: such a number is written as null.
  void value(double number);
  template <typename Integer>
    requires(std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>)
  void value(Integer number) {
    startValue();
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    text_.append(digits, written.ptr);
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
    startValue();
    text_ += json;
  }

  // The text written so far: one whole value once every scope has closed.
  std::string_view text() const { return text_; }

 private:
  friend class JsonObject;
  friend class JsonArray;

  void open(char bracket) {
    startValue();
    text_ += bracket;
    firstInScope_.push_back(true);
  }
  void close(char bracket) {
    firstInScope_.pop_back();
    text_ += bracket;
  }
  void key(std::string_view name) {
    separate();
    writeString(name);
    text_ += ':';
    afterKey_ = true;
  }
  // A value stands after its field's name, or as the next element of an array.
  void startValue() {
    if (afterKey_) {
      afterKey_ = false;
    } else {
      separate();
    }
  }
  void separate() {
    if (firstInScope_.empty()) return;
    if (!firstInScope_.back()) text_ += ',';
    firstInScope_.back() = false;
  }
  void writeString(std::string_view text);

  std::string text_;
  std::vector<bool> firstInScope_;
  bool afterKey_ = false;
};

// An object, open while the scope lives: fields are written in the order given.
class JsonObject {
 public:
  explicit JsonObject(JsonWriter& out) : out_(out) { out_.open('{'); }
  ~JsonObject() { out_.close('}'); }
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
  explicit JsonArray(JsonWriter& out) : out_(out) { out_.open('['); }
  ~JsonArray() { out_.close(']'); }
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
