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

// Adds a chunk's newest entries, newest first, to the newest found so far; most chunks
// of a long log are older throughout and stop at their first entry.
void mergeNewest(std::vector<Placed>& newest, const std::vector<Placed>& chunkNewest, std::size_t first,
                 std::size_t count) {
  for (const auto& [at, offset] : chunkNewest) {
    const Placed placed{at, first + offset};
    if (newest.size() == count && !newerFirst(placed, newest.back())) return;
    newest.insert(std::upper_bound(newest.begin(), newest.end(), placed, newerFirst), placed);
    if (newest.size() > count) newest.pop_back();
  }
}

}  // namespace

std::vector<const LogEntry*> newestLogEntries(const AppState& state, std::size_t count) {
  // Each chunk's newest entries, positions inside the chunk; enough for any smaller count.
  static ChunkMemo<std::vector<Placed>> memo;
  static std::size_t memoCount = 0;
  if (count == 0) return {};
  if (count > memoCount) {
    memo.clear();
    memoCount = count;
  }
  std::vector<Placed> newest;
  for (const auto& part : memo.over(state.log, [&](std::size_t first, std::size_t size) {
         std::vector<Placed> chunkNewest;
         for (std::size_t i = 0; i < size; ++i) chunkNewest.emplace_back(state.log[first + i].at, i);
         keepNewest(chunkNewest, memoCount);
         return chunkNewest;
       })) {
    mergeNewest(newest, *part.summary, part.first, count);
  }
  std::vector<const LogEntry*> entries;
  for (const auto& placed : newest) entries.push_back(&state.log[placed.second]);
  return entries;
}

}  // namespace ondaro
