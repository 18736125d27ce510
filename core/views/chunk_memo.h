#pragma once

#include <cstddef>
#include <iterator>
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
    ++pass_;
    parts_.clear();
    list.forEachChunk([&](std::shared_ptr<const void> chunk, std::size_t first, std::size_t count) {
      const void* key = chunk.get();
      auto found = kept_.find(key);
      if (found == kept_.end()) {
        Summary summary = summarise(first, count);
        found = kept_.emplace(key, Entry{std::move(chunk), std::move(summary), pass_}).first;
      }
      found->second.pass = pass_;
      parts_.push_back(Part{first, &found->second.summary});
    });
    // Forget the chunks the list no longer holds.
    if (kept_.size() > parts_.size()) {
      for (auto entry = kept_.begin(); entry != kept_.end();) {
        entry = entry->second.pass == pass_ ? std::next(entry) : kept_.erase(entry);
      }
    }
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
    unsigned pass;  // the last pass that met the chunk
  };
  using Kept = std::unordered_map<const void*, Entry>;

  Kept kept_;
  std::vector<Part> parts_;
  unsigned pass_ = 0;
};

}  // namespace ondaro
