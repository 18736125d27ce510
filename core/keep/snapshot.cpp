#include "keep/snapshot.h"

#include <cstdint>
#include <limits>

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

const kept::Snapshot& verified(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (bytes.size() < 8 || !kept::SnapshotBufferHasIdentifier(data)) throw DatasetError("it is not a kept business");
  if (bytes.size() >= FLATBUFFERS_MAX_BUFFER_SIZE) throw DatasetError("it is larger than Ondaro can read");
  fb::Verifier versionCheck(data, bytes.size(), verifierOptions(bytes.size()));
  if (!versionCheck.VerifyBuffer<VersionOnly>(kept::SnapshotIdentifier())) throw DatasetError("it is damaged");
  const int version = fb::GetRoot<VersionOnly>(data)->version();
  if (version > kSnapshotVersion) {
    throw DatasetError("it is of format version " + std::to_string(version) +
                       ", newer than this version of Ondaro reads (" + std::to_string(kSnapshotVersion) + ")");
  }
  if (version < 1) throw DatasetError("its format version " + std::to_string(version) + " does not exist");
  fb::Verifier verifier(data, bytes.size(), verifierOptions(bytes.size()));
  if (!kept::VerifySnapshotBuffer(verifier)) throw DatasetError("it is damaged");
  return *kept::GetSnapshot(data);
}

}  // namespace

std::string saveSnapshot(const AppState& state, const IdCounter& ids) {
  fb::FlatBufferBuilder builder(1 << 16);
  kept::FinishSnapshotBuffer(builder, writeSnapshot(builder, state, ids, kSnapshotVersion));
  return std::string(reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize());
}

std::variant<KeptBusiness, std::string> loadSnapshot(std::string_view bytes) {
  try {
    return readSnapshot(verified(bytes));
  } catch (const DatasetError& error) {
    return "The kept business cannot be read: " + std::string(error.what());
  }
}

}  // namespace ondaro
