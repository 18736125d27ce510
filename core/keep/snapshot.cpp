#include "keep/snapshot.h"

#include <cstdint>
#include <limits>

#include "keep/snapshot_frame.h"
#include "keep/snapshot_reader.h"
#include "keep/snapshot_writer.h"
#include "load/dataset_error.h"

namespace ondaro {
namespace {

namespace fb = flatbuffers;

// The snapshot's root with nothing checked but its start and its format version, which
// is looked at first: a newer format may lay the rest out differently, and is refused
// as newer rather than as damaged.
struct VersionOnly : private fb::Table {
  bool Verify(fb::Verifier& verifier) const {
    return VerifyTableStart(verifier) && VerifyField<std::int32_t>(verifier, kept::Snapshot::VT_VERSION, 4) &&
           verifier.EndTable();
  }
  int version() const { return GetField<std::int32_t>(kept::Snapshot::VT_VERSION, 0); }
};

fb::Verifier::Options verifierOptions(std::size_t size) {
  fb::Verifier::Options options;
  // Every table takes at least four bytes, so the size bounds how many there can be.
  options.max_tables = static_cast<fb::uoffset_t>(size / 4 + 1);
  return options;
}

bool holdsIdentifierAt(std::string_view bytes, std::size_t at) {
  return bytes.size() >= at + 4 && bytes.substr(at, 4) == kept::SnapshotIdentifier();
}

// The state's buffer, verified, and the dataset that follows it. Format 1 laid the buffer
// out without its length in front, and is told apart by its identifier's place.
struct Verified {
  const kept::Snapshot& state;
  std::string_view dataset;
};

Verified verified(std::string_view bytes) {
  if (!holdsIdentifierAt(bytes, 8)) {
    if (holdsIdentifierAt(bytes, 4)) {
      throw DatasetError("it is of format version 1, which this version of Ondaro no longer reads");
    }
    throw DatasetError("it is not a kept business");
  }
  const auto frame = frameOf(bytes);
  if (!frame) throw DatasetError("it is damaged: it has been cut short");
  if (frame->state.size() >= FLATBUFFERS_MAX_BUFFER_SIZE) throw DatasetError("it is larger than Ondaro can read");
  const auto* data = reinterpret_cast<const std::uint8_t*>(frame->state.data());
  fb::Verifier versionCheck(data, frame->state.size(), verifierOptions(frame->state.size()));
  if (!versionCheck.VerifySizePrefixedBuffer<VersionOnly>(kept::SnapshotIdentifier())) {
    throw DatasetError("it is damaged");
  }
  const int version = fb::GetSizePrefixedRoot<VersionOnly>(data)->version();
  if (version > kSnapshotVersion) {
    throw DatasetError("it is of format version " + std::to_string(version) +
                       ", newer than this version of Ondaro reads (" + std::to_string(kSnapshotVersion) + ")");
  }
  if (version < 1) throw DatasetError("its format version " + std::to_string(version) + " does not exist");
  if (version < kSnapshotVersion) {
    throw DatasetError("it is of format version " + std::to_string(version) +
                       ", which this version of Ondaro no longer reads");
  }
  fb::Verifier verifier(data, frame->state.size(), verifierOptions(frame->state.size()));
  if (!kept::VerifySizePrefixedSnapshotBuffer(verifier)) throw DatasetError("it is damaged");
  return Verified{*kept::GetSizePrefixedSnapshot(data), frame->dataset};
}

// The dataset after the state: held apart by name, or its text, which must be as long
// as the state says it is.
DatasetAsLoaded datasetIn(std::string_view part, const kept::Snapshot& state) {
  if (const auto name = keptApartNameIn(part)) return DatasetAsLoaded::keptApartAs(std::string(*name));
  if (part.size() != state.dataset_length()) throw DatasetError("it is damaged: its dataset has been cut short");
  return DatasetAsLoaded::ofText(std::string(part));
}

}  // namespace

std::string saveSnapshot(const AppState& state, const IdCounter& ids) {
  const std::string* apartAs = state.raw->keptApartName();
  const std::string dataset = apartAs ? keptApartPart(*apartAs) : state.raw->text();
  fb::FlatBufferBuilder builder(1 << 16);
  const std::uint64_t datasetLength = apartAs ? 0 : dataset.size();
  kept::FinishSizePrefixedSnapshotBuffer(builder, writeSnapshot(builder, state, ids, kSnapshotVersion, datasetLength));
  std::string bytes;
  bytes.reserve(builder.GetSize() + dataset.size());
  bytes.append(reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize());
  bytes += dataset;
  return bytes;
}

std::variant<KeptBusiness, std::string> loadSnapshot(std::string_view bytes) {
  try {
    const Verified snapshot = verified(bytes);
    KeptBusiness kept = readSnapshot(snapshot.state);
    kept.state.raw = std::make_shared<const DatasetAsLoaded>(datasetIn(snapshot.dataset, snapshot.state));
    return kept;
  } catch (const DatasetError& error) {
    return "The kept business cannot be read: " + std::string(error.what());
  }
}

}  // namespace ondaro
