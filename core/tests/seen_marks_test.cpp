#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/seen_marks.h"

namespace ondaro {
namespace {

std::string keyOf(int i) {
  std::string key = "o:o";
  return key.append(std::to_string(i));
}

// Far past the point where the newest marks join the shared ones, several times over:
// every mark stays findable with its own time, and a value made earlier never sees
// the marks added after it.
TEST(SeenMarksTest, KeepsEveryMarkAndLeavesEarlierValuesAlone) {
  std::vector<SeenMarks> history{SeenMarks()};
  for (int i = 0; i < 300; ++i) history.push_back(history.back().with(keyOf(i), Timestamp(1000 + i)));
  for (std::size_t step = 0; step < history.size(); step += 37) {
    const SeenMarks& marks = history[step];
    EXPECT_EQ(marks.size(), step);
    for (int i = 0; i < 300; ++i) {
      const auto expected = i < static_cast<int>(step) ? std::optional<Timestamp>(Timestamp(1000 + i)) : std::nullopt;
      ASSERT_EQ(marks.find(keyOf(i)), expected) << "after " << step << " marks, thread " << i;
    }
  }
  EXPECT_TRUE(history.front().empty());
  EXPECT_EQ(history.back().find("c:kitchen"), std::nullopt);
}

// A kept business writes out every mark and reads them back in one go, from marks
// both among the newest and long settled.
TEST(SeenMarksTest, GivesEveryMarkOnceInKeyOrderAndIsRebuiltFromThem) {
  SeenMarks marks;
  for (int i = 299; i >= 0; --i) marks = marks.with(keyOf(i), Timestamp(1000 + i));
  const std::vector<SeenMarks::Mark> all = marks.all();
  ASSERT_EQ(all.size(), 300u);
  for (std::size_t i = 1; i < all.size(); ++i) ASSERT_LT(all[i - 1].first, all[i].first);

  const SeenMarks rebuilt = SeenMarks::of(all);
  EXPECT_EQ(rebuilt.size(), 300u);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(rebuilt.find(keyOf(i)), Timestamp(1000 + i)) << "thread " << i;
  EXPECT_EQ(rebuilt.all(), all);
}

}  // namespace
}  // namespace ondaro
