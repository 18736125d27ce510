// A business's dataset as loaded, kept once in its file and named by the snapshots: the page
// is handed a snapshot that names it, hands back snapshots that name it or bring another
// whole, and a copy of the business takes it along.
#include "keep_test_support.h"
#include "kept/business_id.h"
#include "kept/sqlite.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace ondaro {
namespace {

using nlohmann::json;

// A snapshot as the core writes it: the state's length in four bytes, little-endian, the
// state, then the dataset part.
std::string framed(const std::string& state, const std::string& dataset) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((state.size() >> shift) & 0xff);
    return bytes + state + dataset;
}

std::string naming(const std::string& state, const std::string& name) {
    return framed(state, std::string(1, '\0') + name);
}

struct Dataset {
    std::string name;
    std::string text;
    friend bool operator==(const Dataset&, const Dataset&) = default;
};

std::optional<Dataset> dataset_in(const std::string& path) {
    Database db(path, SQLITE_OPEN_READONLY);
    auto row = db.prepare("SELECT name, text FROM dataset");
    if (!row.step()) return std::nullopt;
    Dataset dataset{row.text(0), row.text(1)};
    row.reset();
    return dataset;
}

constexpr const char* kDataset = R"({"business": {"name": "Matka Kulfi — Corner"}, "orders": []})";

class KeptDataset : public ::testing::Test {
protected:
    ScratchFolder scratch;
    KeepChannel host{scratch.path()};

    // A business made from a snapshot that brought the dataset whole, and the name it is kept under.
    std::pair<std::string, std::string> made(const std::string& state = "state 0") {
        const std::string id = host.create("Matka Kulfi", "Pune", framed(state, kDataset));
        const auto dataset = dataset_in(business_path(scratch.path(), id));
        if (!dataset) {
            ADD_FAILURE() << "no dataset kept";
            return {id, ""};
        }
        return {id, dataset->name};
    }

    json append(const std::string& id, long first, long last, const std::string& snapshot) {
        return host.run("keep_append", {{"id", id}, {"entries", entries_from(first, last)}, {"snapshot", base64(snapshot)}})
            .value;
    }
};

TEST_F(KeptDataset, IsKeptOnceAndThePageIsHandedASnapshotThatNamesIt) {
    const auto [id, name] = made();
    EXPECT_TRUE(is_business_id(name)) << name;
    EXPECT_EQ(dataset_in(business_path(scratch.path(), id)), (Dataset{name, kDataset}));
    EXPECT_EQ(host.open(id)["snapshot"], naming("state 0", name));
}

TEST_F(KeptDataset, ASnapshotNamingItKeepsItAndOneBringingAnotherReplacesIt) {
    const auto [id, name] = made();
    host.open(id);
    EXPECT_EQ(append(id, 1, 3, naming("state 3", name)), json({{"count", 3}}));
    EXPECT_EQ(host.open(id)["snapshot"], naming("state 3", name));
    EXPECT_EQ(dataset_in(business_path(scratch.path(), id)), (Dataset{name, kDataset}));

    // A reset in the page loads another dataset, and the next snapshot brings it whole.
    const std::string reset = R"({"business": {"name": "Tiffin"}})";
    EXPECT_EQ(append(id, 4, 5, framed("state 5", reset)), json({{"count", 5}}));
    const auto replaced = dataset_in(business_path(scratch.path(), id));
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->text, reset);
    EXPECT_NE(replaced->name, name);
    EXPECT_EQ(host.open(id)["snapshot"], naming("state 5", replaced->name));
}

TEST_F(KeptDataset, ASnapshotNamingAnotherDatasetIsRefusedAndNothingIsKept) {
    const auto [id, name] = made();
    const auto [other, other_name] = made("other state");
    host.open(id);
    const Reply reply = host.run("keep_append", {{"id", id}, {"entries", entries_from(1, 2)},
                                                 {"snapshot", base64(naming("state 2", other_name))}});
    ASSERT_FALSE(reply.ok);
    EXPECT_EQ(reply.value, "the actions were not kept: the snapshot names a dataset this business does not keep");
    const auto opened = host.open(id);
    EXPECT_EQ(opened["count"], 0);
    EXPECT_EQ(opened["snapshot"], naming("state 0", name));
}

TEST_F(KeptDataset, ACopyOfTheBusinessOpenHereTakesItsDatasetAlong) {
    const auto [id, name] = made();
    host.open(id);
    const std::string copy = host.create("Copy", "Pune", naming("state 0", name));
    EXPECT_EQ(dataset_in(business_path(scratch.path(), copy)), (Dataset{name, kDataset}));
    EXPECT_EQ(host.open(copy)["snapshot"], naming("state 0", name));
}

TEST_F(KeptDataset, ACopyNamingADatasetNotOpenHereIsRefusedAndNoFileIsMade) {
    const auto [id, name] = made();
    const auto [other, other_name] = made("other state");
    for (const bool open_another : {false, true}) {
        if (open_another) host.open(other);
        const auto before = names_in(scratch.path());
        const Reply reply = host.run("keep_create", {{"name", "Copy"}, {"city", "Pune"},
                                                     {"snapshot", base64(naming("state 0", name))}});
        ASSERT_FALSE(reply.ok);
        EXPECT_EQ(reply.value,
                  "the business could not be kept: the dataset its snapshot names is not kept with the business open here");
        EXPECT_EQ(names_in(scratch.path()), before);
    }
}

// Opening never reads the dataset, so a damaged page of it is found when a copy needs it: the
// copy is refused and the business itself still opens.
TEST(KeptDatasetDamage, IsFoundWhenACopyNeedsItAndTheBusinessStillOpens) {
    ScratchFolder scratch;
    const std::string marker = "DATASET-MARKER";
    std::string dataset(30000, 'd');
    dataset.replace(15000, marker.size(), marker);
    std::string id, name;
    {
        KeepChannel host(scratch.path());
        id = host.create("Matka Kulfi", "Pune", framed("state 0", dataset));
        name = dataset_in(business_path(scratch.path(), id))->name;
    }
    const std::string path = business_path(scratch.path(), id);
    std::string bytes = file_bytes(path);
    const auto page = bytes.find(marker) / 4096;
    bytes.replace(page * 4096, 4096, std::string(4096, '\0'));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    KeepChannel host(scratch.path());
    EXPECT_EQ(host.open(id)["snapshot"], naming("state 0", name));
    const Reply copy = host.run("keep_create", {{"name", "Copy"}, {"city", "Pune"},
                                                {"snapshot", base64(naming("state 0", name))}});
    ASSERT_FALSE(copy.ok);
    EXPECT_EQ(copy.value.get<std::string>().rfind("the business could not be kept: ", 0), 0U) << copy.value;
}

}  // namespace
}  // namespace ondaro
