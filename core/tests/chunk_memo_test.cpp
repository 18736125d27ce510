/*
 * Checks that a memo over a chunked list recomputes only the chunks that changed, by counting how
 * often its callback runs. CountingSums keeps the memo and the counter across calls, so each
 * expected count builds on the totals taken before it.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "views/chunk_memo.h"

namespace ondaro {
namespace {

// A sum per chunk that counts how often a chunk had to be summed.
struct CountingSums {
  ChunkMemo<long> memo;
  int passes = 0;

  long total(const List<long>& list) {
    long sum = 0;
    // The callback gets a range of list positions, from first up to but not including first +
    // count.
    for (const auto& part : memo.over(list, [&](std::size_t first, std::size_t count) {
           ++passes;
           long chunkSum = 0;
           for (std::size_t i = first; i < first + count; ++i) chunkSum += list[i];
           return chunkSum;
         })) {
      sum += *part.summary;
    }
    return sum;
  }
};

List<long> numbers(long count) {
  std::vector<long> values(static_cast<std::size_t>(count));
  std::iota(values.begin(), values.end(), 1);
  return List<long>(values);
}

TEST(ChunkMemoTest, OnlyChangedChunksAreWorkedOutAgain) {
  CountingSums sums;
  const List<long> list = numbers(200);
  EXPECT_EQ(sums.total(list), 20100);
  const int firstPass = sums.passes;
  EXPECT_GT(firstPass, 1);

  EXPECT_EQ(sums.total(list), 20100);
  EXPECT_EQ(sums.passes, firstPass) << "an unchanged list is not gone over again";

  // The values start at 1, so position 130 holds 131; that leaves the sum and 1000 enters it.
  const List<long> replaced = list.replacedAt(130, 1000);
  EXPECT_EQ(sums.total(replaced), 20100 - 131 + 1000);
  EXPECT_EQ(sums.passes, firstPass + 1) << "one record replaced costs one chunk";

  // 5 and 7 add the 12. Two more passes on top of the earlier one make firstPass + 3.
  const List<long> grown = replaced.pushedFront(5).pushedBack(7);
  EXPECT_EQ(sums.total(grown), 20100 - 131 + 1000 + 12);
  EXPECT_EQ(sums.passes, firstPass + 3) << "a record in front and one at the back cost their own chunks";
}

TEST(ChunkMemoTest, ClearingForgetsEverything) {
  CountingSums sums;
  const List<long> list = numbers(100);
  sums.total(list);
  const int firstPass = sums.passes;
  sums.memo.clear();
  EXPECT_EQ(sums.total(list), 5050);
  EXPECT_EQ(sums.passes, 2 * firstPass);
  EXPECT_EQ(sums.total(List<long>()), 0);
}

}  // namespace
}  // namespace ondaro
