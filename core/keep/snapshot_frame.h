#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ondaro {

// A snapshot's bytes are the state, as a size-prefixed buffer laid out as
// keep/snapshot.fbs describes (its length in four bytes, little-endian, then the buffer),
// followed by the dataset as loaded: its JSON text, or, where whoever keeps the business
// holds the dataset apart, kDatasetKeptApart and the name it is held under. The host
// splits a snapshot here and knows nothing else of it; this header needs nothing but the
// standard library for that reason.
inline constexpr char kDatasetKeptApart = '\0';

struct SnapshotFrame {
  std::string_view state;    // with its length prefix
  std::string_view dataset;  // everything after the state
};

// Nothing when `bytes` do not begin with a whole state.
inline std::optional<SnapshotFrame> frameOf(std::string_view bytes) {
  if (bytes.size() < 4) return std::nullopt;
  std::uint64_t length = 0;
  for (int i = 3; i >= 0; --i) length = (length << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  if (length > bytes.size() - 4) return std::nullopt;
  const auto stateSize = static_cast<std::size_t>(length) + 4;
  return SnapshotFrame{bytes.substr(0, stateSize), bytes.substr(stateSize)};
}

// The dataset part of a snapshot whose dataset is held apart under `name`.
inline std::string keptApartPart(std::string_view name) { return kDatasetKeptApart + std::string(name); }

// The name a dataset part holds the dataset apart under; nothing for a dataset's text.
inline std::optional<std::string_view> keptApartNameIn(std::string_view dataset) {
  if (dataset.empty() || dataset.front() != kDatasetKeptApart) return std::nullopt;
  return dataset.substr(1);
}

}  // namespace ondaro
