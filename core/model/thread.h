#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/enums.h"
#include "model/list.h"
#include "model/timestamp.h"

namespace ondaro {

struct ThreadMessage {
  MessageKind kind = MessageKind::Text;
  std::string author;
  Timestamp at;
  std::string text;
  bool broadcast = false;
};

// A thread is read line after line, so its lines are kept together in their chunks.
template <>
inline constexpr bool kStoredInPlace<ThreadMessage> = true;

// What the unread badges need to know of a thread, kept up to date as lines are added,
// so that most threads answer without a line being read.
struct ThreadDigest {
  struct Author {
    std::string name;
    Timestamp lastLineAt;              // of the author's last line by position
    int humanLinesByOthersLater = 0;   // human lines by anyone else, later in time than that
  };
  static constexpr std::size_t kAuthors = 4;

  std::array<Author, kAuthors> authors;
  std::size_t authorCount = 0;
  bool everyAuthor = true;  // false once more people wrote than there is room for
  int humanLines = 0;
  Timestamp earliestHumanAt;  // both invalid while there are no human lines
  Timestamp latestHumanAt;

  const Author* author(std::string_view name) const;
};

// The lines of an order's thread or of a team's channel, in the order they were written.
class Thread {
 public:
  Thread() = default;
  Thread(std::initializer_list<ThreadMessage> lines) : Thread(List<ThreadMessage>(lines)) {}
  explicit Thread(List<ThreadMessage> lines);

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  const ThreadMessage& operator[](std::size_t i) const { return lines_[i]; }
  const ThreadMessage& back() const { return lines_.back(); }
  List<ThreadMessage>::const_iterator begin() const { return lines_.begin(); }
  List<ThreadMessage>::const_iterator end() const { return lines_.end(); }
  const ThreadDigest& digest() const { return digest_; }
  bool sameAs(const Thread& other) const { return lines_.sameAs(other.lines_); }

  Thread pushedBack(ThreadMessage line) const;
  bool wroteAny(const std::string& author) const;
  // Every line by `from` as written by `to`; chunks without such a line are shared, and
  // the thread is the very same when `from` wrote nothing in it.
  Thread withAuthorRenamed(const std::string& from, const std::string& to) const;

 private:
  Thread(List<ThreadMessage> lines, ThreadDigest digest) : lines_(std::move(lines)), digest_(std::move(digest)) {}

  List<ThreadMessage> lines_;
  ThreadDigest digest_;
};

}  // namespace ondaro
