/*
 * Keeps first-opened times in two immutable maps shared between copies. An addition builds a new
 * object that replaces the recent map and shares the settled one, until the recent map is full and
 * both are replaced. Lookup and listing let a recent mark win over a settled one with the same
 * key.
 */
#include "model/seen_marks.h"

#include <algorithm>
#include <utility>

namespace ondaro {

std::optional<Timestamp> SeenMarks::find(const ThreadKey& key) const {
  for (const Marks* marks : {recent_.get(), settled_.get()}) {
    if (marks->empty()) continue;
    const auto found = marks->find(key);
    if (found != marks->end()) return found->second;
  }
  return std::nullopt;
}

SeenMarks SeenMarks::with(const ThreadKey& key, Timestamp at) const {
  SeenMarks next = *this;
  if (recent_->size() < kRecent) {
    auto recent = std::make_shared<Marks>(*recent_);
    recent->emplace(key, at);
    next.recent_ = std::move(recent);
  } else {
    // With 64 recent marks, the 65th new one lands here: all 65 go into a fresh settled map and
    // recent starts empty again.
    auto settled = std::make_shared<Marks>(*settled_);
    settled->insert(recent_->begin(), recent_->end());
    settled->emplace(key, at);
    next.settled_ = std::move(settled);
    next.recent_ = std::make_shared<const Marks>();
  }
  return next;
}

SeenMarks SeenMarks::of(const std::vector<Mark>& marks) {
  auto settled = std::make_shared<Marks>();
  settled->reserve(marks.size());
  for (const auto& [key, at] : marks) settled->emplace(key, at);
  SeenMarks result;
  result.settled_ = std::move(settled);
  return result;
}

std::vector<SeenMarks::Mark> SeenMarks::all() const {
  std::vector<Mark> marks(recent_->begin(), recent_->end());
  for (const auto& mark : *settled_) {
    if (!recent_->count(mark.first)) marks.push_back(mark);
  }
  std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.first < b.first; });
  return marks;
}

}  // namespace ondaro
