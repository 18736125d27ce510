/*
 * Turns a dataset's JSON into the state the application starts from. The order is fixed: the outer
 * shape is checked first, times are resolved into a second copy, the records are read from that
 * copy, and the log comes last because seeding it needs the orders already in the state. Failures
 * on the way are thrown as DatasetError, which loadDatasetText turns into a returned message.
 */
#include "load/initial_state.h"

#include <array>
#include <utility>

#include "load/dataset_error.h"
#include "load/json_depth.h"
#include "load/normalise_times.h"
#include "load/parse_json_text.h"
#include "load/read_records.h"
#include "load/seed_log.h"

namespace ondaro {
namespace {

using Json = nlohmann::ordered_json;

// Runs before any member is read, since buildInitialState indexes the const resolved copy with [],
// which nlohmann leaves undefined for a missing key. Only the outer kinds are checked; what the
// lists hold is left to the readers.
void checkShape(const Json& dataset) {
  if (!dataset.is_object()) throw DatasetError("the dataset must be a JSON object");
  static constexpr std::array<std::pair<const char*, bool>, 10> kMembers{{
      {"business", false}, {"stages", true}, {"teams", true}, {"members", true}, {"clients", true},
      {"orders", true}, {"requests", true}, {"expenses", true}, {"channels", true}, {"broadcasts", true}}};
  for (const auto& [name, isList] : kMembers) {
    auto it = dataset.find(name);
    if (it == dataset.end()) throw DatasetError(std::string("the dataset has no \"") + name + "\" member");
    if (isList && !it->is_array()) throw DatasetError(std::string("\"") + name + "\" must be a list");
    if (!isList && !it->is_object()) throw DatasetError(std::string("\"") + name + "\" must be an object");
  }
  // The one optional member: absent and null both pass, and readLog seeds the log for either. An
  // empty list passes too, but gives an empty log.
  auto log = dataset.find("log");
  if (log != dataset.end() && !log->is_null() && !log->is_array()) throw DatasetError("\"log\" must be a list");
}

// A business written out by Ondaro carries its audit log; a dataset written by hand, as
// the samples are, has its log seeded from the threads.
List<LogEntry> readLog(const Json& resolved, const AppState& state) {
  auto log = resolved.find("log");
  if (log == resolved.end() || log->is_null()) return seedLog(state);
  return readList<LogEntry>(*log, "log", readLogEntry);
}

// The four anchor stages carry the whole money flow; without each exactly once no
// order could be billed or paid, so such a dataset is refused at load.
void checkLocks(const List<Stage>& stages) {
  for (StageLock lock : {StageLock::New, StageLock::Delivered, StageLock::Billed, StageLock::Paid}) {
    int count = 0;
    // A stage without a lock compares unequal to every lock, so it is not counted; two stages with
    // the billed lock end in "(found 2)".
    for (const Stage& stage : stages) count += stage.lock == lock ? 1 : 0;
    if (count != 1) {
      throw DatasetError("stages must hold exactly one stage locked \"" + std::string(toText(lock)) + "\" (found " +
                         std::to_string(count) + ")");
    }
  }
}

}  // namespace

AppState buildInitialState(Json dataset, Timestamp now) {
  checkShape(dataset);
  const Json resolved = normaliseTimes(dataset, now);

  AppState state;
  state.business = readBusiness(JsonFields(resolved["business"], "business"));
  state.stages = readList<Stage>(resolved["stages"], "stages", readStage);
  state.teams = readList<Team>(resolved["teams"], "teams", readTeam);
  state.members = readList<Member>(resolved["members"], "members", readMember);
  state.clients = readList<Client>(resolved["clients"], "clients", readClient);
  state.orders = readList<Order>(resolved["orders"], "orders", readOrder);
  state.requests = readList<Request>(resolved["requests"], "requests", readRequest);
  state.expenses = readList<Expense>(resolved["expenses"], "expenses", readExpense);
  state.channels = readList<Channel>(resolved["channels"], "channels", readChannel);
  state.broadcasts = readList<Broadcast>(resolved["broadcasts"], "broadcasts", readBroadcast);
  checkLocks(state.stages);

  // Keeps the dataset from before its times were resolved, so a "-3d" in it stays relative. The
  // move empties dataset, so it has to follow normaliseTimes, which copies from it.
  state.raw = std::make_shared<const DatasetAsLoaded>(std::move(dataset));
  state.now = now;
  state.log = readLog(resolved, state);
  return state;
}

std::variant<AppState, std::string> loadDatasetText(std::string_view text, Timestamp now) {
  auto dataset = parseJsonText(text, kDeepestNesting, "the dataset");
  if (auto* message = std::get_if<std::string>(&dataset)) return std::move(*message);
  // Only a DatasetError becomes a message; other exceptions pass on to the caller.
  try {
    return buildInitialState(std::move(std::get<Json>(dataset)), now);
  } catch (const DatasetError& error) {
    return std::string(error.what());
  }
}

}  // namespace ondaro
