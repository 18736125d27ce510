#include <gtest/gtest.h>

#include <random>
#include <type_traits>
#include <vector>

#include "model/list.h"

namespace ondaro {
namespace {

// Both ways of keeping records: behind shared pointers and in place in the chunks.
template <class L>
class ListTest : public ::testing::Test {};
using Storages = ::testing::Types<List<int, false>, List<int, true>>;
TYPED_TEST_SUITE(ListTest, Storages);

template <class L>
std::vector<int> contents(const L& list) { return std::vector<int>(list.begin(), list.end()); }

// Random edits, mirrored on a plain vector, across many chunk boundaries and with
// records put in front: the list must always read like the vector, and an edit must
// never show through in the list it was made from.
TYPED_TEST(ListTest, EditsReadLikeAVectorAndLeaveTheOriginalAlone) {
  std::mt19937 random(7);
  TypeParam list;
  std::vector<int> mirror;
  for (int step = 0; step < 3000; ++step) {
    const TypeParam before = list;
    const std::vector<int> mirrorBefore = mirror;
    const int op = static_cast<int>(random() % 7);
    const std::size_t at = mirror.empty() ? 0 : random() % mirror.size();
    if (op <= 1 || mirror.empty()) {
      list = list.pushedBack(step);
      mirror.push_back(step);
    } else if (op == 2) {
      list = list.insertedAt(0, step);
      mirror.insert(mirror.begin(), step);
    } else if (op == 3) {
      list = list.replacedAt(at, -step);
      mirror[at] = -step;
    } else if (op == 4) {
      list = list.insertedAt(at, step);
      mirror.insert(mirror.begin() + static_cast<std::ptrdiff_t>(at), step);
    } else if (op == 5) {
      list = list.erasedAt(at);
      mirror.erase(mirror.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      const std::size_t other = random() % mirror.size();
      list = list.swapped(at, other);
      std::swap(mirror[at], mirror[other]);
    }
    ASSERT_EQ(list.size(), mirror.size()) << "after step " << step;
    ASSERT_EQ(contents(list), mirror) << "after step " << step << " (operation " << op << ")";
    ASSERT_EQ(contents(before), mirrorBefore) << "step " << step << " changed the list it was made from";
  }
}

// In place, the records of the changed chunk are copies; every other chunk is shared.
TYPED_TEST(ListTest, ReplacingOneRecordSharesTheOtherChunks) {
  TypeParam list(std::vector<int>(1000, 1));
  list = list.insertedAt(0, 0);
  const TypeParam changed = list.replacedAt(500, 2);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const bool sameChunk = (i + 63) / 64 == (500 + 63) / 64;
    if (i == 500 || (std::is_same_v<TypeParam, List<int, true>> && sameChunk)) continue;
    ASSERT_EQ(changed.item(i), list.item(i)) << "record " << i << " was copied";
  }
  EXPECT_NE(changed.item(500), list.item(500));
  EXPECT_EQ(list[500], 1);
  EXPECT_EQ(changed[500], 2);
}

// Records edited in one pass across chunks and a front put in place: the list reads
// like the vector edited the same way, only the chunks with an edit are copies, and a
// pass that matches nothing gives the very same list.
TYPED_TEST(ListTest, EditingInOnePassSharesTheChunksItLeftAlone) {
  TypeParam list(std::vector<int>(300, 1));
  for (int i = 0; i < 120; i += 10) list = list.replacedAt(static_cast<std::size_t>(i), 7);
  list = list.insertedAt(0, 0).insertedAt(0, 0);
  std::vector<int> mirror = contents(list);
  const TypeParam edited = list.editedWhere([](const int& value) { return value == 7; }, [](int& value) { value += 5; });
  for (int& value : mirror) {
    if (value == 7) value += 5;
  }
  EXPECT_EQ(contents(edited), mirror);
  EXPECT_EQ(list[2], 7) << "the list it was made from changed";
  // The two put in front have a chunk of their own: the edits fall in records 0–129.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i >= 2 + 2 * 64) ASSERT_EQ(edited.item(i), list.item(i)) << "record " << i << " was copied";
  }
  EXPECT_TRUE(list.editedWhere([](const int& value) { return value == 3; }, [](int& value) { value = 0; }).sameAs(list));
}

}  // namespace
}  // namespace ondaro
