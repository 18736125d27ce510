#include "keep/snapshot_text.h"

#include <iterator>
#include <vector>

#include "load/json_depth.h"
#include "load/parse_json_text.h"

namespace ondaro {
namespace {

using Json = nlohmann::ordered_json;

// The parser reads its input through copies of a pair of iterators and says nothing of
// where it is; these share one cursor, so what the parser has read so far is known.
class SharedCursor {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  explicit SharedCursor(const char** at) : at_(at) {}
  reference operator*() const { return **at_; }
  SharedCursor& operator++() {
    ++*at_;
    return *this;
  }
  friend bool operator==(const SharedCursor& a, const SharedCursor& b) { return *a.at_ == *b.at_; }

 private:
  const char** at_;
};

// Builds the document as the parser does, except for the value of `raw` in the member
// `state`, of which it notes only where its text begins and ends.
class SkipRaw {
 public:
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  SkipRaw(Json& document, const char* const& read) : dom_(document, false), read_(read) {}

  const std::optional<std::string_view>& rawText() const { return rawText_; }
  const std::string& error() const { return error_; }

  bool null() { return insideRaw() || dom_.null(); }
  bool boolean(bool value) { return insideRaw() || dom_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return insideRaw() || dom_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return insideRaw() || dom_.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const string_t& text) {
    return insideRaw() || dom_.number_float(value, text);
  }
  bool string(string_t& value) { return insideRaw() || dom_.string(value); }
  bool binary(binary_t& value) { return insideRaw() || dom_.binary(value); }

  bool start_object(std::size_t elements) { return open() || dom_.start_object(elements); }
  bool start_array(std::size_t elements) { return open() || dom_.start_array(elements); }
  bool end_object() { return close() || dom_.end_object(); }
  bool end_array() { return close() || dom_.end_array(); }

  bool key(string_t& name) {
    if (skipped_ > 0) return true;
    nextIsRaw_ = opened_.size() == 2 && opened_[1] && name == "raw";
    nextIsState_ = opened_.size() == 1 && name == "state";
    return dom_.key(name);
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    error_ = parserMessage(error);
    return false;
  }

 private:
  // Whether a single value is inside the raw being skipped; a raw that is one value
  // stays in the document.
  bool insideRaw() {
    if (skipped_ > 0) return true;
    if (nextIsRaw_) rawText_.reset();
    nextIsRaw_ = false;
    nextIsState_ = false;
    return false;
  }

  // Whether the container opening now is the raw or inside it, and so skipped.
  bool open() {
    if (skipped_ > 0 || nextIsRaw_) {
      // The parser has read the bracket that opens it, and no further.
      if (skipped_ == 0) rawStart_ = read_ - 1;
      ++skipped_;
      nextIsRaw_ = false;
      return true;
    }
    opened_.push_back(nextIsState_);
    nextIsState_ = false;
    return false;
  }

  // Whether the container closing now is the raw or inside it; the raw leaves null in
  // the document.
  bool close() {
    if (skipped_ == 0) {
      opened_.pop_back();
      return false;
    }
    if (--skipped_ == 0) {
      rawText_ = std::string_view(rawStart_, static_cast<std::size_t>(read_ - rawStart_));
      dom_.null();
    }
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  const char* const& read_;
  std::vector<bool> opened_;  // a level each open now: whether it is the snapshot's state
  bool nextIsState_ = false;
  bool nextIsRaw_ = false;
  int skipped_ = 0;
  const char* rawStart_ = nullptr;
  std::optional<std::string_view> rawText_;
  std::string error_;
};

}  // namespace

std::variant<SnapshotText, std::string> parseSnapshotText(std::string_view text, std::size_t deepest) {
  if (textNestedDeeperThan(text, deepest)) return "it nests more than " + std::to_string(deepest) + " levels deep";
  const char* read = text.data();
  const char* end = text.data() + text.size();
  SnapshotText parsed;
  SkipRaw sax(parsed.document, read);
  if (!Json::sax_parse(SharedCursor(&read), SharedCursor(&end), &sax)) return sax.error();
  parsed.rawText = sax.rawText();
  return parsed;
}

}  // namespace ondaro
