#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ondaro {

// JSON text written straight out, laid out as the sample datasets are for a person to
// read and edit: a record that holds no list of records stands on one line
// ({ "id": "new", "name": "New" }), one that does (an order with its messages) opens over
// several lines, one member a line. Every text goes out as UTF-8 the parser accepts: a
// byte that starts no character is written as U+FFFD.

void writeJsonString(std::string& out, std::string_view text);
void writeJsonWhole(std::string& out, std::int64_t number);
// The shortest text that reads back as the same number; null for one JSON cannot hold.
void writeJsonNumber(std::string& out, double number);
void writeJsonStrings(std::string& out, const std::vector<std::string>& texts);

// An object, open while the scope lives: on one line, or spread over lines below a
// line indented by `indent` spaces.
class JsonLayoutObject {
 public:
  enum class Layout { OneLine, Spread };
  JsonLayoutObject(std::string& out, Layout layout, std::size_t indent = 0);
  ~JsonLayoutObject();
  JsonLayoutObject(const JsonLayoutObject&) = delete;
  JsonLayoutObject& operator=(const JsonLayoutObject&) = delete;

  // Starts the member: the caller writes its value next, into the text returned.
  std::string& key(std::string_view name);
  // The indentation of the member lines of a spread object, for a list written as a value.
  std::size_t memberIndent() const { return indent_ + 2; }

  JsonLayoutObject& text(std::string_view name, std::string_view value);
  JsonLayoutObject& whole(std::string_view name, std::int64_t value);
  JsonLayoutObject& texts(std::string_view name, const std::vector<std::string>& values);
  JsonLayoutObject& flag(std::string_view name);  // a flag is written only when it is set

 private:
  std::string& out_;
  Layout layout_;
  std::size_t indent_;
  bool first_ = true;
};

// A list of records, one a line below the line indented by `indent`; each element is
// written by `write(out, record, elementIndent)`. An empty list is [].
template <class Records, class Write>
void writeJsonRecordList(std::string& out, const Records& records, std::size_t indent, Write write) {
  if (records.empty()) {
    out += "[]";
    return;
  }
  out += "[\n";
  bool first = true;
  for (const auto& record : records) {
    if (!first) out += ",\n";
    first = false;
    out.append(indent + 2, ' ');
    write(out, record, indent + 2);
  }
  out += '\n';
  out.append(indent, ' ');
  out += ']';
}

}  // namespace ondaro
