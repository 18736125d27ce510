#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/timestamp.h"

namespace ondaro {

// "o:" + order id for an order thread, "c:" + team id for a team channel.
using ThreadKey = std::string;

// When each thread was first opened. Marks are only ever added (a change of persona
// starts afresh), so the newest few sit in a small map copied on each addition and
// join the large shared one once there are more than kRecent of them: opening one
// more thread never copies every mark.
class SeenMarks {
  static constexpr std::size_t kRecent = 64;
  using Marks = std::unordered_map<ThreadKey, Timestamp>;

 public:
  using Mark = std::pair<ThreadKey, Timestamp>;

  SeenMarks() = default;
  // The marks of a kept business; of two marks for one thread the first counts.
  static SeenMarks of(const std::vector<Mark>& marks);

  bool empty() const { return size() == 0; }
  std::size_t size() const { return settled_->size() + recent_->size(); }
  std::optional<Timestamp> find(const ThreadKey& key) const;

  // With a mark for a thread that has none.
  SeenMarks with(const ThreadKey& key, Timestamp at) const;

  // Every mark once, in the order of the thread keys.
  std::vector<Mark> all() const;

 private:
  std::shared_ptr<const Marks> settled_ = std::make_shared<const Marks>();
  std::shared_ptr<const Marks> recent_ = std::make_shared<const Marks>();
};

}  // namespace ondaro
