#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/indexed_list.h"

namespace ondaro {
namespace {

struct Named {
  std::string id;
  int value = 0;
};

std::optional<std::size_t> firstWithId(const std::vector<Named>& records, const std::string& id) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].id == id) return i;
  }
  return std::nullopt;
}

// Records put in front past several rebuilds of the index, replaced with the same id
// and with another, with ids repeated: every lookup must find what a scan finds, and
// a list must keep answering for itself after others were made from it.
TEST(IndexedListTest, FindsWhatAScanFinds) {
  std::mt19937 random(5);
  const auto someId = [&] {
    std::string id = "r";
    return id.append(std::to_string(random() % 400));
  };
  IndexedList<Named> list(List<Named>{{"r1", 0}, {"r2", 0}, {"r1", 0}});
  std::vector<Named> mirror{{"r1", 0}, {"r2", 0}, {"r1", 0}};
  const IndexedList<Named> early = list;
  const std::vector<Named> earlyMirror = mirror;
  for (int step = 0; step < 2000; ++step) {
    const std::size_t at = random() % mirror.size();
    switch (random() % 4) {
      case 0:
      case 1: {
        const Named record{someId(), step};
        list = list.pushedFront(record);
        mirror.insert(mirror.begin(), record);
        break;
      }
      case 2: {
        const Named record{mirror[at].id, step};
        list = list.replacedAt(at, record);
        mirror[at] = record;
        break;
      }
      default: {
        const Named record{someId(), step};
        list = list.replacedAt(at, record);
        mirror[at] = record;
      }
    }
    for (int probe = 0; probe < 5; ++probe) {
      const std::string id = someId();
      ASSERT_EQ(list.find(id), firstWithId(mirror, id)) << "step " << step << ", id " << id;
    }
    const std::size_t present = random() % mirror.size();
    ASSERT_EQ(list.find(mirror[present].id), firstWithId(mirror, mirror[present].id)) << "step " << step;
  }
  for (const char* id : {"r1", "r2", "r3"}) EXPECT_EQ(early.find(id), firstWithId(earlyMirror, id)) << id;
  EXPECT_EQ(list.find(""), std::nullopt);
}

TEST(IndexedListTest, AnEmptyListFindsNothing) {
  EXPECT_EQ(IndexedList<Named>().find("r1"), std::nullopt);
  EXPECT_EQ(IndexedList<Named>().pushedFront({"r1", 1}).find("r1"), std::optional<std::size_t>(0));
}

// Edited in one pass: records keeping their ids are still found where they are, and a
// record given another id is found by it.
TEST(IndexedListTest, EditingInOnePassKeepsFindingById) {
  std::vector<Named> records;
  for (int i = 0; i < 300; ++i) records.push_back({"r" + std::to_string(i), i});
  const IndexedList<Named> list{List<Named>(records)};
  const IndexedList<Named> values =
      list.editedWhere([](const Named& record) { return record.value % 7 == 0; }, [](Named& record) { record.value = -record.value; });
  EXPECT_EQ(values[7].value, -7);
  EXPECT_EQ(list[7].value, 7);
  EXPECT_EQ(values.find("r250"), 250u);
  const IndexedList<Named> renamed =
      values.editedWhere([](const Named& record) { return record.id == "r42"; }, [](Named& record) { record.id = "r42b"; });
  EXPECT_EQ(renamed.find("r42b"), 42u);
  EXPECT_EQ(renamed.find("r42"), std::nullopt);
  EXPECT_EQ(renamed.find("r299"), 299u);
}

}  // namespace
}  // namespace ondaro
