#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/thread.h"

namespace ondaro {
namespace {

void expectSameDigest(const ThreadDigest& got, const ThreadDigest& want, const std::string& where) {
  ASSERT_EQ(got.authorCount, want.authorCount) << where;
  EXPECT_EQ(got.everyAuthor, want.everyAuthor) << where;
  EXPECT_EQ(got.humanLines, want.humanLines) << where;
  EXPECT_EQ(got.earliestHumanAt, want.earliestHumanAt) << where;
  EXPECT_EQ(got.latestHumanAt, want.latestHumanAt) << where;
  for (std::size_t i = 0; i < want.authorCount; ++i) {
    EXPECT_EQ(got.authors[i].name, want.authors[i].name) << where << ", author " << i;
    EXPECT_EQ(got.authors[i].lastLineAt, want.authors[i].lastLineAt) << where << ", author " << i;
    EXPECT_EQ(got.authors[i].humanLinesByOthersLater, want.authors[i].humanLinesByOthersLater) << where << ", author " << i;
  }
}

// Threads of a few lines and of several chunks, by up to six people (more than the
// digest has room for), with times out of order; an author renamed to a new name and
// to the name of someone else in the thread. The renamed thread must read, and count
// its unread news, exactly as the same lines written under the new name would.
TEST(ThreadRenameTest, ReadsAsTheLinesWrittenUnderTheNewName) {
  std::mt19937 random(11);
  const std::vector<std::string> people{"Meera", "Lata", "Ravi", "Suresh", "Asha", "Imran"};
  for (int round = 0; round < 400; ++round) {
    const std::size_t length = round % 4 == 0 ? 150 + random() % 60 : random() % 12;
    const std::size_t writers = 1 + random() % people.size();
    std::vector<ThreadMessage> lines;
    for (std::size_t i = 0; i < length; ++i) {
      const auto kind = static_cast<MessageKind>(random() % 4);
      lines.push_back({kind, people[random() % writers], Timestamp(1000 + static_cast<std::int64_t>(random() % 500)),
                       "line " + std::to_string(i)});
    }
    const Thread thread{List<ThreadMessage>(lines)};
    const std::string from = people[random() % people.size()];
    const std::string to = random() % 2 ? "Meera Joshi" : people[random() % people.size()];
    if (from == to) continue;
    const std::string where = "round " + std::to_string(round) + ": " + from + " → " + to;

    const Thread renamed = thread.withAuthorRenamed(from, to);
    std::vector<ThreadMessage> expected = lines;
    bool fromWrote = false;
    for (ThreadMessage& line : expected) {
      if (line.author != from) continue;
      line.author = to;
      fromWrote = true;
    }
    ASSERT_EQ(renamed.size(), expected.size()) << where;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(renamed[i].author, expected[i].author) << where << ", line " << i;
      ASSERT_EQ(renamed[i].text, expected[i].text) << where << ", line " << i;
    }
    expectSameDigest(renamed.digest(), Thread(List<ThreadMessage>(expected)).digest(), where);
    EXPECT_EQ(renamed.sameAs(thread), !fromWrote) << where << ": a thread they never wrote in is the very same";
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(thread[i].author, lines[i].author) << where << ": the original changed";
  }
}

// Lines live in chunks of 64: only the chunk holding their one line is copied.
TEST(ThreadRenameTest, ChunksWithoutTheirLinesAreShared) {
  std::vector<ThreadMessage> lines(200, ThreadMessage{MessageKind::Text, "Lata", Timestamp(1), "hello"});
  lines[130].author = "Meera";
  const Thread thread{List<ThreadMessage>(lines)};
  const Thread renamed = thread.withAuthorRenamed("Meera", "Meera Joshi");
  EXPECT_EQ(renamed[130].author, "Meera Joshi");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i / 64 == 130 / 64) continue;
    ASSERT_EQ(&renamed[i], &thread[i]) << "line " << i << " was copied";
  }
}

}  // namespace
}  // namespace ondaro
