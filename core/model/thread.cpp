#include "model/thread.h"

#include <algorithm>

namespace ondaro {
namespace {

// Null means the table is full and the name is not in it; everyAuthor then stays false for good.
ThreadDigest::Author* authorEntry(ThreadDigest& digest, const std::string& name) {
  for (std::size_t i = 0; i < digest.authorCount; ++i) {
    if (digest.authors[i].name == name) return &digest.authors[i];
  }
  if (digest.authorCount == ThreadDigest::kAuthors) {
    digest.everyAuthor = false;
    return nullptr;
  }
  ThreadDigest::Author& added = digest.authors[digest.authorCount++];
  added.name = name;
  return &added;
}

void countHumanLine(ThreadDigest& digest, const ThreadMessage& line) {
  if (digest.humanLines++ == 0) {
    digest.earliestHumanAt = digest.latestHumanAt = line.at;
  } else {
    digest.earliestHumanAt = std::min(digest.earliestHumanAt, line.at);
    digest.latestHumanAt = std::max(digest.latestHumanAt, line.at);
  }
}

// A human line raises the count of every other author whose last line it is later than.
void countLaterHumanLine(ThreadDigest& digest, const ThreadMessage& line) {
  for (std::size_t i = 0; i < digest.authorCount; ++i) {
    ThreadDigest::Author& entry = digest.authors[i];
    if (entry.name != line.author && line.at > entry.lastLineAt) ++entry.humanLinesByOthersLater;
  }
}

}  // namespace

const ThreadDigest::Author* ThreadDigest::author(std::string_view name) const {
  for (std::size_t i = 0; i < authorCount; ++i) {
    if (authors[i].name == name) return &authors[i];
  }
  return nullptr;
}

Thread::Thread(List<ThreadMessage> lines) : lines_(std::move(lines)) {
  for (const ThreadMessage& line : lines_) {
    if (isHuman(line.kind)) countHumanLine(digest_, line);
    if (ThreadDigest::Author* entry = authorEntry(digest_, line.author)) entry->lastLineAt = line.at;
  }
  if (digest_.humanLines == 0) return;
  // A second pass, because the counts need each author's final lastLineAt. With A at 10, B at 20,
  // A at 15, A's last is 15, so A counts one later line and B none.
  for (const ThreadMessage& line : lines_) {
    if (isHuman(line.kind)) countLaterHumanLine(digest_, line);
  }
}

Thread Thread::pushedBack(ThreadMessage line) const {
  ThreadDigest digest = digest_;
  if (isHuman(line.kind)) {
    countHumanLine(digest, line);
    countLaterHumanLine(digest, line);
  }
  if (ThreadDigest::Author* entry = authorEntry(digest, line.author)) {
    entry->lastLineAt = line.at;
    // Counts gathered against the author's previous line no longer apply once this line is their
    // last.
    entry->humanLinesByOthersLater = 0;
    // A line written now is usually the latest, and then nothing is later than it.
    if (digest.humanLines > 0 && digest.latestHumanAt > line.at) {
      for (const ThreadMessage& earlier : lines_) {
        if (isHuman(earlier.kind) && earlier.author != line.author && earlier.at > line.at) {
          ++entry->humanLinesByOthersLater;
        }
      }
    }
  }
  return Thread(lines_.pushedBack(std::move(line)), std::move(digest));
}

bool Thread::wroteAny(const std::string& author) const {
  // The digest knows every author of a thread that few people wrote in.
  if (digest_.everyAuthor) return digest_.author(author) != nullptr;
  return std::any_of(begin(), end(), [&](const ThreadMessage& line) { return line.author == author; });
}

Thread Thread::withAuthorRenamed(const std::string& from, const std::string& to) const {
  bool toWrote = false;
  List<ThreadMessage> lines = lines_.editedWhere(
      [&](const ThreadMessage& line) {
        toWrote = toWrote || line.author == to;
        return line.author == from;
      },
      [&](ThreadMessage& line) { line.author = to; });
  if (lines.sameAs(lines_)) return *this;
  // Two authors becoming one changes what counts as another's line; a new name changes
  // nothing the digest counts but the name.
  if (toWrote) return Thread(std::move(lines));
  ThreadDigest digest = digest_;
  for (std::size_t i = 0; i < digest.authorCount; ++i) {
    if (digest.authors[i].name == from) digest.authors[i].name = to;
  }
  return Thread(std::move(lines), std::move(digest));
}

}  // namespace ondaro
