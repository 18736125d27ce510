#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/list.h"

namespace ondaro {

// Keeps one result per chunk of the list it last went over, so that going over a list
// that shares most of its chunks with the last one works out only the chunks that
// changed. A result must describe its chunk's records alone (positions inside the
// chunk, never in the list). The caller clears the memo when anything else a result
// depends on changes.
template <class Summary>
class ChunkMemo {
 public:
  struct Part {
    std::size_t first;  // the list position of the chunk's first record
    const Summary* summary;
  };

  // summarise(first, count) works out the result over records [first, first + count).
  // The parts stay valid until the next call or clear().
  template <class T, class Summarise>
  const std::vector<Part>& over(const List<T>& list, Summarise&& summarise) {
    Kept next;
    next.reserve(kept_.size() + 1);
    parts_.clear();
    list.forEachChunk([&](std::shared_ptr<const void> chunk, std::size_t first, std::size_t count) {
      const void* key = chunk.get();
      auto found = kept_.find(key);
      Summary summary = found != kept_.end() ? std::move(found->second.summary) : summarise(first, count);
      auto& entry = next[key] = Entry{std::move(chunk), std::move(summary)};
      parts_.push_back(Part{first, &entry.summary});
    });
    kept_ = std::move(next);
    return parts_;
  }

  void clear() {
    kept_.clear();
    parts_.clear();
  }

 private:
  struct Entry {
    std::shared_ptr<const void> chunk;
    Summary summary;
  };
  using Kept = std::unordered_map<const void*, Entry>;

  Kept kept_;
  std::vector<Part> parts_;
};

}  // namespace ondaro
