/*
 * Damages closed business files in many ways and checks that opening one is refused by path and
 * reason, with the file's bytes and the folder's names left as they were. A table of damage
 * functions drives one parameterized test: one host builds two businesses and closes, a function
 * harms one file, and a second host lists, refuses and opens. The other tests run the schema steps
 * in memory, inspect a newly made file, and reopen files after a copy or under an awkward folder
 * name. Hosts sit in inner blocks because a file is only complete by itself once its host has
 * closed.
 */
#include "keep_test_support.h"
#include "kept/business_schema.h"
#include "kept/sqlite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

namespace ondaro {
namespace {

using nlohmann::json;

// The wiped-page case searches the raw file for this text, so it must occur in the latest snapshot
// alone.
constexpr const char* kLatestMarker = "LATEST-SNAPSHOT-MARKER";

// The latest snapshot, big enough to spill over several pages, with a marker in its middle.
std::string latest_snapshot() {
    // At 4096 bytes a page, 30000 bytes need at least eight pages, and offset 15000 lies more than
    // three pages from either end.
    std::string text(30000, 's');
    // Replaces as many bytes as the marker has, so the text stays 30000 long.
    text.replace(15000, std::char_traits<char>::length(kLatestMarker), kLatestMarker);
    return "{\"state\":\"" + text + "\"}";
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// when this returns.
void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void cut_to(const std::string& path, std::uintmax_t size) { std::filesystem::resize_file(path, size); }

// Opened without SQLITE_OPEN_CREATE, so a wrong path fails instead of making a new database. The
// connection ends with the function, and SQLite folds the write-ahead log into the file when the
// last one closes, so bytes read afterwards hold the change.
void run_on(const std::string& path, const char* script) {
    Database db(path, SQLITE_OPEN_READWRITE);
    db.execute(script);
}

struct DamageCase {
    const char* what;
    std::function<void(const std::string& path)> damage;
    std::string problem;  // what follows the file's name in the refusal
    bool exact;           // else the refusal only begins with `problem`
    bool listed;          // the damage lies past what the list reads
};

// GoogleTest finds this by argument-dependent lookup and names the failing case with it; without
// it the struct would be printed as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.what; }

// These strings stand above the table because it copies them: globals in one source file are
// initialized from top to bottom.
const std::string kNotOurs = "is not an Ondaro business file";
// Only a beginning: rows using it set `exact` to false, since the reason after the colon may vary.
const std::string kDamaged = "is damaged: ";
// SQLite finds most cuts itself; one that only loses the end of the last page it does not.
const std::string kCutShort = "is damaged: it has been cut short";

const DamageCase kDamages[] = {
    {"random bytes",
     [](const std::string& path) {
         // A fixed seed gives the same bytes on each run, so a failure can be repeated.
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (auto& byte : bytes) byte = static_cast<char>(random());
         write_file(path, bytes);
     },
     kNotOurs, true, false},
    {"a text file", [](const std::string& path) { write_file(path, "name,city\nMatka Kulfi,Pune\n"); }, kNotOurs, true,
     false},
    {"an empty file", [](const std::string& path) { write_file(path, ""); }, kNotOurs, true, false},
    {"another program's database",
     [](const std::string& path) {
         // Without the removal, the script would run inside the business file. The new database is
         // valid SQLite with a `business` table, but sets no application id, so a familiar table
         // name must not be enough.
         std::filesystem::remove(path);
         Database db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
         db.execute("CREATE TABLE business (name TEXT, city TEXT); INSERT INTO business VALUES ('x', 'y');");
     },
     kNotOurs, true, false},
    {"the header alone", [](const std::string& path) { cut_to(path, 100); }, kDamaged, false, false},
    {"the first page alone", [](const std::string& path) { cut_to(path, 4096); }, kDamaged, false, false},
    {"half of it", [](const std::string& path) { cut_to(path, std::filesystem::file_size(path) / 2); }, kDamaged,
     false, false},
    {"all but its last byte", [](const std::string& path) { cut_to(path, std::filesystem::file_size(path) - 1); },
     kCutShort, true, false},
    {"a newer version",
     [](const std::string& path) {
         // Counted from the current version, so the case still holds when a step is added: with a
         // current version of 5 the file would claim 6. The temporary string lives until run_on
         // returns, so the pointer stays valid.
         run_on(path, ("PRAGMA user_version = " + std::to_string(business_schema_version() + 1)).c_str());
     },
     "comes from a newer version of Ondaro (file version " + std::to_string(business_schema_version() + 1) +
         ", this version reads up to " + std::to_string(business_schema_version()) + ")",
     true, false},
    {"an older version, whose snapshots the core no longer reads",
     [](const std::string& path) { run_on(path, "DROP TABLE dataset; PRAGMA user_version = 1"); },
     "comes from an earlier version of Ondaro, whose kept businesses this one no longer reads (file version 1)", true,
     false},
    {"the snapshot's page wiped",
     [](const std::string& path) {
         std::string bytes = file_bytes(path);
         // Rounds down to the page holding the marker: at offset 50000 it is page 12, bytes 49152
         // to 53247. A marker that is not found gives an offset far past the end, and replace
         // throws rather than leave the file undamaged.
         const auto page = bytes.find(kLatestMarker) / 4096;
         bytes.replace(page * 4096, 4096, std::string(4096, '\0'));
         write_file(path, bytes);
     },
     kDamaged, false, true},
    {"an action missing from the journal",
     [](const std::string& path) { run_on(path, "DELETE FROM journal WHERE seq = 42"); },
     "is damaged: action 42 is missing", true, true},
};

class DamagedFiles : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFiles, AreRefusedWithTheirNameAndReasonAndNeverChanged) {
    const auto& c = GetParam();
    ScratchFolder scratch;
    const std::string folder = scratch / "data";
    std::string damaged, healthy;
    {
        // The block closes this host before the damage, so no open connection can write to the
        // file afterwards.
        KeepChannel host(folder);
        damaged = host.create("Damaged", "Dhule");
        healthy = host.create("Healthy", "Hubli");
        host.value("keep_open", {{"id", damaged}});
        host.value("keep_append", {{"id", damaged}, {"entries", entries_from(1, 40)}, {"snapshot", base64(latest_snapshot())}});
        // These twenty come after the snapshot's forty. The missing-action case deletes number 42
        // from among them, which leaves a gap rather than a shorter journal.
        host.value("keep_append", {{"id", damaged}, {"entries", entries_from(41, 60)}});
    }
    const std::string path = business_path(folder, damaged);
    // A log left behind would hold pages the main file lacks, and the damage would miss them.
    ASSERT_FALSE(std::filesystem::exists(path + "-wal")) << "the business was not closed cleanly";
    c.damage(path);
    // Taken after the damage and before a new host starts, so later differences come from listing
    // or opening.
    const std::string bytes = file_bytes(path);
    const auto names = names_in(folder);

    KeepChannel host(folder);
    json expected_list = json::array();
    if (c.listed) expected_list.push_back({{"id", damaged}, {"name", "Damaged"}, {"city", "Dhule"}});
    expected_list.push_back({{"id", healthy}, {"name", "Healthy"}, {"city", "Hubli"}});
    const json listed = host.value("keep_list", json::object());
    // Finding each expected row and then comparing sizes leaves the order of the list free.
    for (const auto& row : expected_list) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), row), listed.end()) << listed.dump();
    }
    EXPECT_EQ(listed.size(), expected_list.size()) << listed.dump();

    // The second attempt shows that a refusal neither repairs the file nor changes the next
    // answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Reply reply = host.run("keep_open", {{"id", damaged}});
        ASSERT_FALSE(reply.ok) << "opened: " << reply.value.dump().substr(0, 200);
        const std::string expected = "`" + path + "` " + c.problem;
        const auto& message = reply.value.get_ref<const std::string&>();
        if (c.exact) {
            EXPECT_EQ(message, expected);
        } else {
            EXPECT_EQ(message.substr(0, expected.size()), expected) << message;
        }
    }
    EXPECT_EQ(file_bytes(path), bytes) << "the refused file was changed";
    // The names would also show a -wal or -shm file, which SQLite makes beside a database in WAL
    // mode.
    EXPECT_EQ(names_in(folder), names) << "listing and refusing left files behind";
    // The same host still opens the neighbour after two refusals.
    EXPECT_EQ(host.value("keep_open", {{"id", healthy}})["name"], "Healthy");
    EXPECT_EQ(file_bytes(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DamagedFiles, ::testing::ValuesIn(kDamages));

TEST(BusinessSchema, EachStepSetsTheVersionAfterIt) {
    const auto steps = business_schema_steps();
    ASSERT_EQ(static_cast<std::int64_t>(steps.size()), business_schema_version());
    Database db(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Steps count from 0 and versions from 1: step 0 leaves version 1, and the last leaves the
    // current one.
    for (std::size_t step = 0; step < steps.size(); ++step) {
        db.execute(steps[step]);
        EXPECT_EQ(db.prepare("PRAGMA user_version").single_integer(), static_cast<std::int64_t>(step + 1));
        EXPECT_EQ(db.prepare("PRAGMA application_id").single_integer(), kBusinessApplicationId);
    }
    // The database is current already, so this call has to leave its version alone.
    upgrade_business_schema(db, business_schema_version());
    EXPECT_EQ(db.prepare("PRAGMA user_version").single_integer(), business_schema_version());
}

TEST(BusinessSchema, ANewFileIsOfTheCurrentVersionInWalMode) {
    ScratchFolder scratch;
    KeepChannel host(scratch.path());
    const std::string id = host.create();
    Database db(business_path(scratch.path(), id), SQLITE_OPEN_READONLY);
    EXPECT_EQ(db.prepare("PRAGMA user_version").single_integer(), business_schema_version());
    EXPECT_EQ(db.prepare("PRAGMA application_id").single_integer(), kBusinessApplicationId);
    // WAL mode is recorded in the file itself, so this second connection sees what the host chose.
    auto mode = db.prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "wal");
    mode.reset();
    auto check = db.prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.text(0), "ok");
    check.reset();
}

TEST(BusinessFiles, CanBeCopiedToAnotherDataFolderAndOpenedThere) {
    ScratchFolder here, there;
    std::string id;
    {
        KeepChannel host(here.path());
        id = host.create("Tiffin Twins", "Indore");
        host.value("keep_open", {{"id", id}});
        host.value("keep_append", {{"id", id}, {"entries", entries_from(1, 3)}});
    }
    // Only the one file is copied, so name, city and journal must all be inside it, with nothing
    // left in a log.
    std::filesystem::copy_file(business_path(here.path(), id), business_path(there.path(), id));
    KeepChannel elsewhere(there.path());
    EXPECT_EQ(elsewhere.value("keep_list", json::object()),
              json::array({{{"id", id}, {"name", "Tiffin Twins"}, {"city", "Indore"}}}));
    EXPECT_EQ(elsewhere.value("keep_open", {{"id", id}})["journal"], entries_from(1, 3));
}

TEST(BusinessFiles, AreReadInAFolderWhoseNameHoldsWhatAUriEscapes) {
    ScratchFolder scratch;
    // In a URI `?` starts the query, `#` the fragment, and `%41` reads as `A`. A path put into one
    // unescaped would name another file.
    const std::string folder = scratch / "kept ?immutable=0#%41 ₹";
    std::string id;
    {
        KeepChannel host(folder);
        id = host.create("Tiffin Twins", "Indore");
        host.value("keep_open", {{"id", id}});
        host.value("keep_append", {{"id", id}, {"entries", entries_from(1, 3)}});
    }
    KeepChannel host(folder);
    EXPECT_EQ(host.value("keep_list", json::object()),
              json::array({{{"id", id}, {"name", "Tiffin Twins"}, {"city", "Indore"}}}));
    EXPECT_EQ(host.value("keep_open", {{"id", id}})["journal"], entries_from(1, 3));
}

}  // namespace
}  // namespace ondaro
