/*
 * Builds the log by walking each order's thread, copying its stage and money lines into entries
 * that carry the order's id, and sorting them by time.
 */
#include "load/seed_log.h"

#include <algorithm>

namespace ondaro {

List<LogEntry> seedLog(const AppState& state) {
  std::vector<LogEntry> entries;
  for (const Order& order : state.orders) {
    for (const ThreadMessage& message : order.messages) {
      if (message.kind == MessageKind::Stage) {
        entries.push_back(LogEntry{message.at, message.author, LogKind::Stage, message.text, order.id});
      } else if (message.kind == MessageKind::Money) {
        entries.push_back(LogEntry{message.at, message.author, LogKind::Money, message.text, order.id});
      }
    }
  }
  // Entries were pushed in dataset order, which a plain sort could shuffle among equal times.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const LogEntry& a, const LogEntry& b) { return a.at < b.at; });
  return List<LogEntry>(std::move(entries));
}

}  // namespace ondaro
