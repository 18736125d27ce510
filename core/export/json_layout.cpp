/*
 * Appends JSON text to a caller's string: free functions write the values, and JsonLayoutObject
 * writes the braces, separators and keys around them. key() puts the comma before a member, not
 * after, so no member needs to know whether it is the last, and the destructor closes the object.
 * Nested writers share one string, so an inner value must be finished before the outer object's
 * next key.
 */
#include "export/json_layout.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "format/code_points.h"

namespace ondaro {

void writeJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      const DecodedPoint decoded = decodeAt(text, i);
      // A character that starts at 0x80 or above takes two to four bytes, so a length of 1 means
      // none was decoded; that byte is replaced and the scan goes on at the next.
      if (decoded.length == 1) {
        out += "\uFFFD";
      } else {
        out.append(text.data() + i, decoded.length);
      }
      i += decoded.length;
      continue;
    }
    ++i;
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20) {
      // Each half of the byte gives one hex digit: 0x1b ends in 1 and b.
      const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xf]};
      out.append(escaped, sizeof escaped);
    } else {
      out += static_cast<char>(byte);
    }
  }
  out += '"';
}

void writeJsonWhole(std::string& out, std::int64_t number) {
  // The longest 64-bit value, with its sign, takes 20 characters, so the conversion fits.
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, written.ptr);
}

void writeJsonNumber(std::string& out, double number) { out += nlohmann::json(number).dump(); }

void writeJsonStrings(std::string& out, const std::vector<std::string>& texts) {
  out += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ", ";
    writeJsonString(out, texts[i]);
  }
  out += ']';
}

JsonLayoutObject::JsonLayoutObject(std::string& out, Layout layout, std::size_t indent)
    : out_(out), layout_(layout), indent_(indent) {
  out_ += '{';
}

JsonLayoutObject::~JsonLayoutObject() {
  if (layout_ == Layout::OneLine) {
    out_ += first_ ? "}" : " }";
    return;
  }
  // A spread object with no members closes as {} on the same line.
  if (!first_) {
    out_ += '\n';
    out_.append(indent_, ' ');
  }
  out_ += '}';
}

std::string& JsonLayoutObject::key(std::string_view name) {
  if (layout_ == Layout::OneLine) {
    out_ += first_ ? " " : ", ";
  } else {
    out_ += first_ ? "\n" : ",\n";
    out_.append(indent_ + 2, ' ');
  }
  first_ = false;
  writeJsonString(out_, name);
  out_ += ": ";
  return out_;
}

JsonLayoutObject& JsonLayoutObject::text(std::string_view name, std::string_view value) {
  writeJsonString(key(name), value);
  return *this;
}

JsonLayoutObject& JsonLayoutObject::whole(std::string_view name, std::int64_t value) {
  writeJsonWhole(key(name), value);
  return *this;
}

JsonLayoutObject& JsonLayoutObject::texts(std::string_view name, const std::vector<std::string>& values) {
  writeJsonStrings(key(name), values);
  return *this;
}

JsonLayoutObject& JsonLayoutObject::flag(std::string_view name) {
  key(name) += "true";
  return *this;
}

}  // namespace ondaro
