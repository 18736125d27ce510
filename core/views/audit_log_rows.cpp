#include "views/audit_log_rows.h"

#include <algorithm>
#include <utility>

#include "views/chunk_memo.h"

namespace ondaro {
namespace {

using Placed = std::pair<Timestamp, std::size_t>;  // an entry's time and its position

// Newest first; of equal times the earlier in the log first.
bool newerFirst(const Placed& a, const Placed& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); }

void keepNewest(std::vector<Placed>& placed, std::size_t count) {
  const std::size_t kept = std::min(count, placed.size());
  std::partial_sort(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(kept), placed.end(), newerFirst);
  placed.resize(kept);
}

}  // namespace

std::vector<const LogEntry*> newestLogEntries(const AppState& state, std::size_t count) {
  // Each chunk's newest entries, positions inside the chunk; enough for any smaller count.
  static ChunkMemo<std::vector<Placed>> memo;
  static std::size_t memoCount = 0;
  if (count > memoCount) {
    memo.clear();
    memoCount = count;
  }
  std::vector<Placed> candidates;
  for (const auto& part : memo.over(state.log, [&](std::size_t first, std::size_t size) {
         std::vector<Placed> newest;
         for (std::size_t i = 0; i < size; ++i) newest.emplace_back(state.log[first + i].at, i);
         keepNewest(newest, memoCount);
         return newest;
       })) {
    for (const auto& [at, offset] : *part.summary) candidates.emplace_back(at, part.first + offset);
  }
  keepNewest(candidates, count);
  std::vector<const LogEntry*> entries;
  for (const auto& placed : candidates) entries.push_back(&state.log[placed.second]);
  return entries;
}

}  // namespace ondaro
