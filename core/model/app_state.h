/*
 * Holds the whole state as one value, whose lists share their chunks when it is copied.
 */
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "model/dataset_as_loaded.h"
#include "model/indexed_list.h"
#include "model/live_orders_by_stage.h"
#include "model/records.h"
#include "model/seen_marks.h"

namespace ondaro {

inline constexpr std::string_view kOwnerViewer = "owner";

struct AppState {
  Business business;
  List<Stage> stages;
  List<Team> teams;
  List<Member> members;
  List<Client> clients;
  // The tally travels with the list, so adding or replacing an order updates the stage counts too.
  IndexedList<Order, LiveOrdersByStage> orders;
  List<Request> requests;
  List<Expense> expenses;
  List<Channel> channels;
  List<Broadcast> broadcasts;

  std::string viewer{kOwnerViewer};
  List<Toast> toasts;
  SeenMarks seen;
  // Copies of the state share this one dataset.
  std::shared_ptr<const DatasetAsLoaded> raw = std::make_shared<const DatasetAsLoaded>();
  Timestamp now;
  List<LogEntry> log;
};

}  // namespace ondaro
