#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace ondaro {

// A snapshot's text parsed, all but the dataset as loaded: when `state.raw` is an
// object or an array, the document holds null in its place and `rawText` its text,
// checked by the parser like the rest but never built into a document. A raw that is
// a single value stays in the document.
struct SnapshotText {
  nlohmann::ordered_json document;
  std::optional<std::string_view> rawText;
};

// The parsed snapshot, or the parser's message ("parse error at …") or
// "it nests more than N levels deep" when it nests deeper than `deepest`.
std::variant<SnapshotText, std::string> parseSnapshotText(std::string_view text, std::size_t deepest);

}  // namespace ondaro
