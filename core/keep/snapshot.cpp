#include "keep/snapshot.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "keep/read_run_records.h"
#include "keep/record_writer.h"
#include "keep/snapshot_text.h"
#include "load/dataset_error.h"
#include "load/json_depth.h"
#include "load/json_fields.h"
#include "load/read_records.h"

namespace ondaro {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFirstId = 100;

void writeSeen(JsonWriter& out, const SeenMarks& seen) {
  JsonArray marks(out);
  for (const auto& [key, at] : seen.all()) {
    JsonArray mark(out);
    writeText(out, key);
    writeTime(out, at);
  }
}

std::vector<SeenMarks::Mark> readSeen(const JsonFields& state) {
  const Json& marks = state.array("seen");
  std::vector<SeenMarks::Mark> seen;
  seen.reserve(marks.size());
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const Json& mark = marks[i];
    const std::string place = state.where("seen") + "[" + std::to_string(i) + "]";
    if (!mark.is_array() || mark.size() != 2 || !mark[0].is_string()) {
      throw DatasetError(place + " must be a thread key and a time");
    }
    seen.emplace_back(mark[0].get<std::string>(), readTime(mark[1], place + "[1]"));
  }
  return seen;
}

void checkVersion(const JsonFields& snapshot) {
  const Json& version = snapshot.value("version");
  if (!version.is_number_integer()) throw DatasetError("its version must be a whole number");
  // A number beyond the signed range is as new as the largest signed one.
  constexpr auto kLargest = std::numeric_limits<std::int64_t>::max();
  const bool beyond = version.is_number_unsigned() && version.get<std::uint64_t>() > static_cast<std::uint64_t>(kLargest);
  const std::int64_t number = beyond ? kLargest : version.get<std::int64_t>();
  if (number > kSnapshotVersion) {
    throw DatasetError("it is of format version " + std::to_string(number) + ", newer than this version of Ondaro reads (" +
                       std::to_string(kSnapshotVersion) + ")");
  }
  if (number < 1) throw DatasetError("its format version " + std::to_string(number) + " does not exist");
}

IdCounter readIdCounter(const JsonFields& snapshot) {
  constexpr auto kLargest = std::numeric_limits<int>::max();
  const Json& next = snapshot.value("idCounter");
  const bool inRange = next.is_number_integer() &&
                       !(next.is_number_unsigned() && next.get<std::uint64_t>() > static_cast<std::uint64_t>(kLargest)) &&
                       next.get<std::int64_t>() >= kFirstId && next.get<std::int64_t>() <= kLargest;
  if (!inRange) {
    throw DatasetError("idCounter must be a whole number from " + std::to_string(kFirstId) + " to " +
                       std::to_string(kLargest));
  }
  return IdCounter(static_cast<int>(next.get<std::int64_t>()));
}

AppState readState(const JsonFields& in) {
  const auto list = [&in](const char* name, auto read) {
    using Record = decltype(read(in));
    return readList<Record>(in.array(name), in.where(name), read);
  };
  AppState state;
  state.business = readBusiness(in.object("business"));
  state.stages = list("stages", readStage);
  state.teams = list("teams", readTeam);
  state.members = list("members", readMember);
  state.clients = list("clients", readClient);
  state.orders = list("orders", readOrder);
  state.requests = list("requests", readRequest);
  state.expenses = list("expenses", readExpense);
  state.channels = list("channels", readChannel);
  state.broadcasts = list("broadcasts", readBroadcast);
  state.viewer = in.text("viewer");
  state.toasts = list("toasts", readToast);
  state.seen = SeenMarks::of(readSeen(in));
  state.now = in.time("now");
  state.log = list("log", readLogEntry);
  return state;
}

// The dataset as loaded, kept as the text it has in the snapshot when it is an object
// or a list, else moved out of the document.
std::shared_ptr<const DatasetAsLoaded> takeRaw(Json& state, const std::optional<std::string_view>& rawText) {
  const auto raw = state.find("raw");
  if (raw == state.end()) throw DatasetError("snapshot.state.raw is missing");
  if (rawText && raw->is_null()) {
    return std::make_shared<const DatasetAsLoaded>(DatasetAsLoaded::ofCheckedText(std::string(*rawText)));
  }
  return std::make_shared<const DatasetAsLoaded>(std::move(*raw));
}

KeptBusiness readSnapshot(SnapshotText& parsed) {
  Json& document = parsed.document;
  if (!document.is_object()) throw DatasetError("it is not a JSON object");
  const auto kind = document.find("kind");
  if (kind == document.end() || !kind->is_string() || kind->get_ref<const std::string&>() != kSnapshotKind) {
    throw DatasetError("it is not a kept business (its \"kind\" is not \"" + std::string(kSnapshotKind) + "\")");
  }
  const JsonFields snapshot(document, "snapshot");
  checkVersion(snapshot);
  IdCounter ids = readIdCounter(snapshot);
  KeptBusiness business{readState(snapshot.object("state")), ids};
  business.state.raw = takeRaw(document["state"], parsed.rawText);
  return business;
}

}  // namespace

std::string saveSnapshot(const AppState& s, const IdCounter& ids) {
  JsonWriter out;
  {
    KeptFields snapshot(out);
    snapshot.text("kind", kSnapshotKind).whole("version", kSnapshotVersion).whole("idCounter", ids.peek());
    KeptFields state(snapshot.key("state"));
    writeRecord(state.key("business"), s.business);
    writeList(state.key("stages"), s.stages);
    writeList(state.key("teams"), s.teams);
    writeList(state.key("members"), s.members);
    writeList(state.key("clients"), s.clients);
    writeList(state.key("orders"), s.orders);
    writeList(state.key("requests"), s.requests);
    writeList(state.key("expenses"), s.expenses);
    writeList(state.key("channels"), s.channels);
    writeList(state.key("broadcasts"), s.broadcasts);
    state.text("viewer", s.viewer);
    writeList(state.key("toasts"), s.toasts);
    writeSeen(state.key("seen"), s.seen);
    state.key("raw").raw(s.raw->text());
    state.time("now", s.now);
    writeList(state.key("log"), s.log);
  }
  return std::string(out.text());
}

std::variant<KeptBusiness, std::string> loadSnapshot(std::string_view text) {
  // The dataset as loaded sits two levels down.
  constexpr std::size_t kDeepest = kDeepestNesting + 2;
  auto parsed = parseSnapshotText(text, kDeepest);
  if (auto* message = std::get_if<std::string>(&parsed)) return "The kept business cannot be read: " + *message;
  try {
    return readSnapshot(std::get<SnapshotText>(parsed));
  } catch (const DatasetError& error) {
    return "The kept business cannot be read: " + std::string(error.what());
  }
}

}  // namespace ondaro
