/*
 * Drives the `keep_` commands through a KeepChannel on a scratch data folder, then checks the
 * replies and, where it matters, the files left on disk. The fixture supplies a host that can be
 * stopped and started on the same folder, which is how the tests tell kept state from state held
 * in memory. A business is made with `keep_create`, must be opened before it takes actions, and
 * stays open until another is opened or the host closes. Several tests go round the host with a
 * direct SQLite connection or file operation, to set up a state or to confirm what was written.
 * The parameterised suite covers arguments refused before a command does its work; the single
 * tests after it cover opening, journal, snapshots, listing, locking, file modes and permitted
 * callers.
 */
#include "keep_test_support.h"
#include "keep_arguments.h"
#include "kept/business_id.h"
#include "kept/sqlite.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace ondaro {
namespace {

using nlohmann::json;

// Has the right shape, 32 lower-case hexadecimal digits, but no test makes a business under it. A
// refusal that mentions it therefore comes from a check later than the one on the id's form.
constexpr const char* kWellFormedId = "0123456789abcdef0123456789abcdef";

// GoogleTest builds a new fixture object for each test, so a test starts with its own scratch
// folder and a host that has nothing open.
class KeepCommands : public ::testing::Test {
protected:
    // Returns whichever host is running now. A reference kept across `restart()` would dangle, so
    // tests call this afresh each time.
    KeepChannel& host() { return *running; }
    // Closes the application and starts it again on the same data folder.
    void restart() {
        // The old host has to go first. Assigning directly would build the new host while the old
        // one still held its open business, and the two would behave like two windows on one
        // folder.
        running.reset();
        running = std::make_unique<KeepChannel>(folder);
    }

    // Member order matters here: `folder` is built from `scratch`, and `running` from `folder`.
    // Destruction runs the other way, so the host closes its files before the scratch folder goes.
    ScratchFolder scratch;
    // Only the path is made here. The folder itself does not exist until a host has to write,
    // which the listing test relies on.
    std::string folder = scratch / "data";
    std::unique_ptr<KeepChannel> running = std::make_unique<KeepChannel>(folder);
};

// One call that must be refused, with the complete text of the expected reply rather than a
// fragment of it.
struct RefusedCase {
    const char* command;
    json args;
    std::string error;
};

// GoogleTest calls this to show a parameter. The cut at 100 bytes keeps the cases with thousands
// of characters from flooding the output.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.command << " " << c.args.dump().substr(0, 100); }

// Builds the whole error: `refused("id", "keep_open", "not a business id")` gives "invalid
// argument `id` for command `keep_open`: not a business id".
std::string refused(const char* argument, const char* command, const std::string& problem) {
    return std::string("invalid argument `") + argument + "` for command `" + command + "`: " + problem;
}

// Follows "entry N " in the error, where N counts from 0. One wording serves text that is not
// JSON, missing or extra members, and members of the wrong type.
const std::string kNotAnEntry = "is not a JSON object of exactly `action` (an object) and `at` (whole milliseconds)";

// Joins the fixture to the parameter interface, so a case runs against a fresh host and reads its
// data through `GetParam()`.
class RefusedArguments : public KeepCommands, public ::testing::WithParamInterface<RefusedCase> {};

// A real business is made first so that there is a file a refused call could have altered. The
// comparison then covers both the names in the folder and that file's bytes.
TEST_P(RefusedArguments, SayWhichArgumentIsWrongAndTouchNothing) {
    const auto& c = GetParam();
    const std::string existing = host().create();
    // Taken after `create()`, which itself adds to the folder; taken earlier, the comparison below
    // would fail for a reason unrelated to the refused call.
    const auto before = names_in(folder);
    const auto bytes = file_bytes(business_path(folder, existing));
    const Reply reply = host().run(c.command, c.args);
    EXPECT_FALSE(reply.ok) << reply.value.dump();
    EXPECT_EQ(reply.value, c.error);
    EXPECT_EQ(names_in(folder), before) << "a refused call changed the data folder";
    EXPECT_EQ(file_bytes(business_path(folder, existing)), bytes);
    // Argument checks come before any use of the credentials, so this counter must still be at
    // zero.
    EXPECT_EQ(host().credentials.opens, 0);
}

// The loop uses `<=` to run once past the limit: with the 10000 quoted in the errors it yields
// 10001 characters. Each takes two bytes in UTF-8, so the text is 20002 bytes long.
const std::string kTooManyCharacters = [] {
    std::string text;
    for (std::size_t i = 0; i <= kMostLabelCharacters; ++i) text += "\u0142";
    return text;
}();

// Order of checking matters in these cases. `{}` is not base64, yet the name and city cases that
// send it expect an error about the name or city, so those are checked before the snapshot. The
// `keep_append` cases use an id that is not open and still expect argument errors, so arguments
// are checked before the business is looked up. Strings with an embedded zero byte give their
// length explicitly, as in 5 + 1 + 5 = 11, or the text would end at that byte. `../data/` plus 24
// digits is 32 characters long, so length alone cannot refuse it.
INSTANTIATE_TEST_SUITE_P(
    EveryCheck, RefusedArguments,
    ::testing::Values(
        RefusedCase{"keep_create", {{"city", "Pune"}, {"snapshot", "{}"}}, refused("name", "keep_create", "it is missing")},
        RefusedCase{"keep_create", {{"name", 5}, {"city", "Pune"}, {"snapshot", "{}"}},
                    refused("name", "keep_create", "expected text, got number")},
        RefusedCase{"keep_create", {{"name", "   "}, {"city", "Pune"}, {"snapshot", "{}"}},
                    refused("name", "keep_create", "it is blank")},
        RefusedCase{"keep_create", {{"name", ""}, {"city", "Pune"}, {"snapshot", "{}"}},
                    refused("name", "keep_create", "it is blank")},
        RefusedCase{"keep_create", {{"name", "\u00a0\u3000\u2003"}, {"city", "Pune"}, {"snapshot", "{}"}},
                    refused("name", "keep_create", "it is blank")},
        RefusedCase{"keep_create", {{"name", "Matka\nKulfi"}, {"city", "Pune"}, {"snapshot", "{}"}},
                    refused("name", "keep_create", "it holds a control character")},
        RefusedCase{"keep_create", {{"name", std::string("Matka\0Kulfi", 11)}, {"city", "Pune"}, {"snapshot", "{}"}},
                    refused("name", "keep_create", "it holds a control character")},
        RefusedCase{"keep_create", {{"name", kTooManyCharacters}, {"city", "Pune"}, {"snapshot", "{}"}},
                    refused("name", "keep_create", "it is longer than 10000 characters")},
        RefusedCase{"keep_create", {{"name", "Matka"}, {"city", kTooManyCharacters}, {"snapshot", "{}"}},
                    refused("city", "keep_create", "it is longer than 10000 characters")},
        RefusedCase{"keep_create", {{"name", "Matka"}, {"city", "Pu\tne"}, {"snapshot", "{}"}},
                    refused("city", "keep_create", "it holds a control character")},
        RefusedCase{"keep_create", {{"name", "Matka"}, {"snapshot", "{}"}}, refused("city", "keep_create", "it is missing")},
        RefusedCase{"keep_create", {{"name", "Matka"}, {"city", nullptr}, {"snapshot", "{}"}},
                    refused("city", "keep_create", "expected text, got null")},
        RefusedCase{"keep_create", {{"name", "Matka"}, {"city", "Pune"}}, refused("snapshot", "keep_create", "it is missing")},
        RefusedCase{"keep_create", {{"name", "Matka"}, {"city", "Pune"}, {"snapshot", ""}},
                    refused("snapshot", "keep_create", "it is empty")},
        RefusedCase{"keep_create", {{"name", "Matka"}, {"city", "Pune"}, {"snapshot", {{"state", 1}}}},
                    refused("snapshot", "keep_create", "expected text, got object")},
        RefusedCase{"keep_create", {{"name", "Matka"}, {"city", "Pune"}, {"snapshot", "{\"state\": 1}"}},
                    refused("snapshot", "keep_create", "it is not base64 text")},
        RefusedCase{"keep_open", json::object(), refused("id", "keep_open", "it is missing")},
        RefusedCase{"keep_open", {{"id", 7}}, refused("id", "keep_open", "expected text, got number")},
        RefusedCase{"keep_open", {{"id", json::array({kWellFormedId})}}, refused("id", "keep_open", "expected text, got array")},
        RefusedCase{"keep_open", {{"id", "../x"}}, refused("id", "keep_open", "not a business id")},
        RefusedCase{"keep_open", {{"id", "%2e%2e"}}, refused("id", "keep_open", "not a business id")},
        RefusedCase{"keep_open", {{"id", "%2e%2e%2f%2e%2e%2fetc%2fpasswd%00"}}, refused("id", "keep_open", "not a business id")},
        RefusedCase{"keep_open", {{"id", "../data/0123456789abcdef01234567"}}, refused("id", "keep_open", "not a business id")},
        RefusedCase{"keep_open", {{"id", std::string("0123456789abcdef\0" "123456789abcdef", 32)}},
                    refused("id", "keep_open", "not a business id")},
        RefusedCase{"keep_open", {{"id", std::string(kWellFormedId) + "0"}}, refused("id", "keep_open", "not a business id")},
        RefusedCase{"keep_open", {{"id", std::string(kWellFormedId).substr(1)}}, refused("id", "keep_open", "not a business id")},
        RefusedCase{"keep_open", {{"id", "0123456789ABCDEF0123456789ABCDEF"}}, refused("id", "keep_open", "not a business id")},
        RefusedCase{"keep_open", {{"id", std::string(kWellFormedId) + ".ondaro"}}, refused("id", "keep_open", "not a business id")},
        RefusedCase{"keep_open", {{"id", std::string(5000, 'a')}}, refused("id", "keep_open", "not a business id")},
        RefusedCase{"keep_open", {{"id", ""}}, refused("id", "keep_open", "not a business id")},
        RefusedCase{"keep_append", {{"id", "../x"}, {"entries", json::array()}}, refused("id", "keep_append", "not a business id")},
        RefusedCase{"keep_append", {{"id", kWellFormedId}}, refused("entries", "keep_append", "it is missing")},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", entry_text(1)}},
                    refused("entries", "keep_append", "expected a list, got string")},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", {entry_text(1), 5}}},
                    refused("entries", "keep_append", "entry 1 is not text but number")},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", {json::parse(entry_text(1))}}},
                    refused("entries", "keep_append", "entry 0 is not text but object")},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", {"not json"}}},
                    refused("entries", "keep_append", "entry 0 " + kNotAnEntry)},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", {"[]"}}},
                    refused("entries", "keep_append", "entry 0 " + kNotAnEntry)},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", {R"({"action":{}})"}}},
                    refused("entries", "keep_append", "entry 0 " + kNotAnEntry)},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", {R"({"at":1})"}}},
                    refused("entries", "keep_append", "entry 0 " + kNotAnEntry)},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", {R"({"action":"MOVE","at":1})"}}},
                    refused("entries", "keep_append", "entry 0 " + kNotAnEntry)},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", {R"({"action":{},"at":1.5})"}}},
                    refused("entries", "keep_append", "entry 0 " + kNotAnEntry)},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", {R"({"action":{},"at":"1"})"}}},
                    refused("entries", "keep_append", "entry 0 " + kNotAnEntry)},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", {R"({"action":{},"at":1,"by":"x"})"}}},
                    refused("entries", "keep_append", "entry 0 " + kNotAnEntry)},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", {R"({"action":{},"at":1} {})"}}},
                    refused("entries", "keep_append", "entry 0 " + kNotAnEntry)},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", json::array()}, {"snapshot", 3}},
                    refused("snapshot", "keep_append", "expected text, got number")},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", json::array()}, {"snapshot", nullptr}},
                    refused("snapshot", "keep_append", "expected text, got null")},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", json::array()}, {"snapshot", ""}},
                    refused("snapshot", "keep_append", "it is empty")},
        RefusedCase{"keep_append", {{"id", kWellFormedId}, {"entries", json::array()}, {"snapshot", "c3RhdGU=\n"}},
                    refused("snapshot", "keep_append", "it is not base64 text")},
        RefusedCase{"keep_opened_demo", json::object(), refused("name", "keep_opened_demo", "it is missing")},
        RefusedCase{"keep_opened_demo", {{"name", "../kulfi"}}, refused("name", "keep_opened_demo", "not a sample's name")},
        RefusedCase{"keep_opened_demo", {{"name", "Kulfi"}}, refused("name", "keep_opened_demo", "not a sample's name")},
        RefusedCase{"keep_opened_demo", {{"name", ""}}, refused("name", "keep_opened_demo", "not a sample's name")},
        RefusedCase{"keep_opened_demo", {{"name", true}}, refused("name", "keep_opened_demo", "expected text, got boolean")}));

// The two commands fail at different points: opening looks for a kept business, while appending
// looks only at what is open, so an unknown id there is reported as not open.
TEST_F(KeepCommands, AWellFormedIdThatNamesNoBusinessIsRefusedByName) {
    // Makes the data folder exist with one business in it, so the refusal is about the id and not
    // about an empty or absent folder.
    host().create();
    const Reply opened = host().run("keep_open", {{"id", kWellFormedId}});
    EXPECT_FALSE(opened.ok);
    EXPECT_EQ(opened.value, std::string("no kept business has the id `") + kWellFormedId + "`");
    const Reply appended = host().run("keep_append", {{"id", kWellFormedId}, {"entries", entries_from(1, 1)}});
    EXPECT_FALSE(appended.ok);
    EXPECT_EQ(appended.value, std::string("the business `") + kWellFormedId + "` is not open: open it first");
}

// Covers two ways for an open to fail: no file for the id, and a file that exists but cannot be
// read as a database. A host that let go of the current business before the new one had opened
// would fail here.
TEST_F(KeepCommands, AFailedOpenLeavesTheBusinessOpenBeforeTakingActions) {
    const std::string id = host().create();
    host().value("keep_open", {{"id", id}});
    const std::string damaged = host().create("Damaged", "Dhule");
    // `trunc` discards the valid contents, and the temporary stream is flushed and closed at the
    // end of the statement, before the host tries the file.
    std::ofstream(business_path(folder, damaged), std::ios::trunc) << "not a database";
    for (const std::string& other : {std::string(kWellFormedId), damaged}) {
        EXPECT_FALSE(host().run("keep_open", {{"id", other}}).ok) << other;
    }
    // No `keep_open` comes before this append. It can succeed only if the first business stayed
    // open through both failures.
    EXPECT_EQ(host().value("keep_append", {{"id", id}, {"entries", entries_from(1, 2)}}), json({{"count", 2}}));
}

// Making a business does not open it. The same append is refused before `keep_open` and accepted
// after it, and the count of 1 shows that the refused attempt left no entry behind.
TEST_F(KeepCommands, AppendingNeedsTheBusinessOpenInThisWindow) {
    const std::string id = host().create();
    const Reply reply = host().run("keep_append", {{"id", id}, {"entries", entries_from(1, 1)}});
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.value, "the business `" + id + "` is not open: open it first");
    host().value("keep_open", {{"id", id}});
    EXPECT_EQ(host().value("keep_append", {{"id", id}, {"entries", entries_from(1, 1)}}), json({{"count", 1}}));
}

// Follows one business through making, several appends and a restart. Non-ASCII characters in the
// name, snapshot and one entry would show up any change of encoding on the way.
TEST_F(KeepCommands, ABusinessOpensAgainExactlyAsItWasKept) {
    const std::string snapshot = "{\"orders\": [\"\u20b9 \u00b7 \u201cquoted\u201d\"]}";
    const std::string id = host().create("Matka Kulfi \u2014 Corner", "Pune", snapshot);
    EXPECT_TRUE(is_business_id(id)) << id;
    EXPECT_EQ(host().value("keep_list", json::object()),
              json::array({{{"id", id}, {"name", "Matka Kulfi \u2014 Corner"}, {"city", "Pune"}}}));
    // A new business has its first snapshot, an empty journal and a count of 0, since no actions
    // have been added yet.
    EXPECT_EQ(host().open(id),
              json({{"name", "Matka Kulfi \u2014 Corner"}, {"city", "Pune"}, {"snapshot", snapshot},
                    {"journal", json::array()}, {"count", 0}}));

    // Entries are kept as the very texts given, spacing and member order included.
    const std::string spaced = R"({ "at" : 1700000000001, "action" : {"type": "SEND", "text": "na\u00efve"} })";
    // The count in the reply is the total kept so far, not the size of the batch.
    EXPECT_EQ(host().value("keep_append", {{"id", id}, {"entries", {spaced, entry_text(2)}}}), json({{"count", 2}}));
    // A snapshot sent with entries stands for the state after them. This one covers entries 1 to
    // 5, so only later entries need to be handed back on opening.
    EXPECT_EQ(host().value("keep_append", {{"id", id}, {"entries", entries_from(3, 5)}, {"snapshot", base64("state after 5")}}),
              json({{"count", 5}}));
    EXPECT_EQ(host().value("keep_append", {{"id", id}, {"entries", entries_from(6, 7)}}), json({{"count", 7}}));
    // An empty batch is accepted and changes nothing. It answers with the current count, and other
    // tests use it to read that count.
    EXPECT_EQ(host().value("keep_append", {{"id", id}, {"entries", json::array()}}), json({{"count", 7}}));

    restart();
    // After the restart the journal holds only entries 6 and 7, those newer than the snapshot,
    // while the count is still 7 because it includes the entries the snapshot covers.
    EXPECT_EQ(host().open(id),
              json({{"name", "Matka Kulfi \u2014 Corner"}, {"city", "Pune"}, {"snapshot", "state after 5"},
                    {"journal", {entry_text(6), entry_text(7)}}, {"count", 7}}));
}

// The name and city travel in the same call as the entries and are kept or refused together with
// them, so the list cannot disagree with the journal about a rename.
TEST_F(KeepCommands, ABatchThatRenamedTheBusinessRenamesItsRowWithTheActions) {
    const std::string id = host().create("Matka Kulfi", "Pune");
    host().open(id);
    // Reads the list afresh on each call. Taking row 0 is enough because this test makes a single
    // business.
    const auto listed = [&] { return host().value("keep_list", json::object()).at(0); };

    // An empty city is accepted here, whereas the blank name further down is refused: only the
    // name has to hold something visible.
    EXPECT_EQ(host().value("keep_append", {{"id", id}, {"entries", entries_from(1, 2)}, {"name", "Matka Kulfi \u2014 Corner"}, {"city", ""}}),
              json({{"count", 2}}));
    EXPECT_EQ(listed(), json({{"id", id}, {"name", "Matka Kulfi \u2014 Corner"}, {"city", ""}}));

    // A name the host cannot take keeps neither the name nor the actions that came with it.
    const Reply refused = host().run("keep_append", {{"id", id}, {"entries", entries_from(3, 3)}, {"name", "  "}, {"city", "Pune"}});
    EXPECT_FALSE(refused.ok);
    // A count of 2 rather than 3 proves that entry 3 was dropped along with the blank name.
    EXPECT_EQ(host().value("keep_append", {{"id", id}, {"entries", json::array()}}), json({{"count", 2}}));

    restart();
    EXPECT_EQ(listed(), json({{"id", id}, {"name", "Matka Kulfi \u2014 Corner"}, {"city", ""}}));
    EXPECT_EQ(host().open(id)["name"], "Matka Kulfi \u2014 Corner");
}

// The snapshot is fetched by path, separately from the reply to `keep_open`. Opening makes one
// fetch available, and a successful fetch uses it up.
TEST_F(KeepCommands, TheSnapshotIsHandedOverOnceAndOnlyForTheOpenBusiness) {
    const std::string id = host().create("A", "Pune", "snapshot of A");
    const std::string other = host().create("B", "Pune", "snapshot of B");
    // Asks the host's businesses directly, without a command. The result is empty when nothing is
    // to be handed over for the path.
    auto handed = [&](const std::string& path) { return kept_snapshot_answer(path, host().businesses); };
    EXPECT_FALSE(handed(kept_snapshot_path(id))) << "handed over before it was opened";
    host().value("keep_open", {{"id", id}});
    // The first path is well formed but belongs to a business that is not open. The others are
    // near misses: no `/snapshot` at the end, something after it, a `..` step, an empty id and an
    // unrelated page.
    for (const std::string& path : {kept_snapshot_path(other), "/kept/" + id, "/kept/" + id + "/snapshot/x",
                                    "/kept/../" + id + "/snapshot", std::string("/kept//snapshot"), std::string("/index.html")}) {
        EXPECT_FALSE(handed(path)) << path;
    }
    // Works after the refused paths above, so a failed request does not use up the one fetch.
    const auto answer = handed(kept_snapshot_path(id));
    // Has to be an ASSERT: the lines below dereference the answer, which must not happen when it
    // is empty.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "snapshot of A");
    EXPECT_EQ(answer->content_type, "application/octet-stream");
    EXPECT_FALSE(handed(kept_snapshot_path(id))) << "handed over twice";
    host().value("keep_open", {{"id", id}});
    EXPECT_TRUE(handed(kept_snapshot_path(id))) << "not handed over again after opening again";
}

// Two snapshots in a row at count 3 must not collide. The later one wins, and with no entries
// after it the journal comes back empty although the count stays 3.
TEST_F(KeepCommands, ASnapshotWithoutEntriesReplacesTheOneBeforeAtTheSameCount) {
    const std::string id = host().create();
    host().value("keep_open", {{"id", id}});
    host().value("keep_append", {{"id", id}, {"entries", entries_from(1, 3)}});
    EXPECT_EQ(host().value("keep_append", {{"id", id}, {"entries", json::array()}, {"snapshot", base64("state after 3")}}),
              json({{"count", 3}}));
    EXPECT_EQ(host().value("keep_append", {{"id", id}, {"entries", json::array()}, {"snapshot", base64("again after 3")}}),
              json({{"count", 3}}));
    restart();
    const json opened = host().open(id);
    EXPECT_EQ(opened["snapshot"], "again after 3");
    EXPECT_EQ(opened["journal"], json::array());
    EXPECT_EQ(opened["count"], 3);
}

// The ids are not known beforehand, so the test sets the times itself and works out the expected
// order of the tied pair at run time.
TEST_F(KeepCommands, ListNewestMadeFirstThenById) {
    EXPECT_EQ(host().value("keep_list", json::object()), json::array());
    // Reading must have no side effect on disk: an empty list comes back without the folder being
    // created.
    EXPECT_FALSE(std::filesystem::exists(folder)) << "listing made the data folder";

    const std::string a = host().create("A", "Agra");
    const std::string b = host().create("B", "Bhopal");
    const std::string c = host().create("C", "Cuttack");
    const std::string d = host().create("D", "Delhi");
    // Times are fixed by hand because businesses made one right after another could get equal or
    // unpredictable ones. C and D share 2000 on purpose, to reach the tie-break by id.
    const std::pair<std::string, std::int64_t> made_at[] = {{a, 1000}, {b, 3000}, {c, 2000}, {d, 2000}};
    for (const auto& [id, at] : made_at) {
        // Writes straight to the file. No business has been opened by the host in this test, and
        // the connection closes at the end of each round.
        Database db(business_path(folder, id), SQLITE_OPEN_READWRITE);
        db.prepare("UPDATE business SET created_at = ?1").bind(1, at).run();
    }
    const auto row = [](const std::string& id, const char* name, const char* city) {
        return json{{"id", id}, {"name", name}, {"city", city}};
    };
    json same_time_first = row(c, "C", "Cuttack");
    json same_time_second = row(d, "D", "Delhi");
    // Ties are listed by ascending id. If D's id happens to be smaller than C's, the two expected
    // rows trade places.
    if (d < c) std::swap(same_time_first, same_time_second);
    // By time the order is B at 3000, then C and D at 2000 in id order, then A at 1000.
    EXPECT_EQ(host().value("keep_list", json::object()),
              json::array({row(b, "B", "Bhopal"), same_time_first, same_time_second, row(a, "A", "Agra")}));
}

// Names are stored as data, not cleaned up: what was given must come back unchanged both from
// opening and from the list.
TEST_F(KeepCommands, AnyNameABusinessCarriesIsKeptAsItIsAndACityMayBeBlank) {
    // Pairs of name and city: a typographic apostrophe, HTML markup, a right-to-left override
    // character, and long texts that are still under the limit. Two of the cities are empty or
    // only spaces, which a name may not be.
    const std::string names[][2] = {
        {"Asha\u2019s Kitchen", ""},
        {"<img src=x onerror=alert(1)>", "   "},
        {"\u202eesuoH ifluK", "Pune \U0001F368"},
        {std::string(2000, 'W'), std::string(2000, 'P')},
    };
    for (const auto& [name, city] : names) {
        const std::string id = host().create(name, city);
        EXPECT_EQ(host().value("keep_open", {{"id", id}})["name"], name);
        const auto list = host().value("keep_list", json::object());
        // Finds the row by id, since businesses from earlier rounds are still in the list and its
        // order is not what is tested here.
        const auto row = std::find_if(list.begin(), list.end(), [&](const json& r) { return r["id"] == id; });
        // Stops the test before the iterator is dereferenced if the row is missing.
        ASSERT_NE(row, list.end());
        EXPECT_EQ((*row)["city"], city) << name.substr(0, 20);
    }
}

// The copies have the contents of a valid business, so nothing but their file names can keep them
// out of the list.
TEST_F(KeepCommands, ListTakesOnlyFilesNamedAsTheHostNamesThem) {
    const std::string id = host().create();
    const std::string file = business_path(folder, id);
    // Each name breaks the pattern of 32 lower-case hexadecimal digits plus `.ondaro` in one way:
    // a prefix, an extra ending, upper-case letters, and a word in place of the id.
    for (const std::string& other : {folder + "/copy of " + id + ".ondaro", folder + "/" + id + ".ondaro.bak",
                                     folder + "/" + std::string(32, 'A') + ".ondaro", folder + "/last-open.ondaro"}) {
        std::filesystem::copy_file(file, other);
    }
    // This name does fit the pattern, so it is left out only because it is a directory and not a
    // file.
    std::filesystem::create_directory(folder + "/" + std::string(32, 'b') + ".ondaro");
    EXPECT_EQ(host().value("keep_list", json::object()),
              json::array({{{"id", id}, {"name", "Matka Kulfi"}, {"city", "Pune"}}}));
}

// The record holds one thing at a time, a sample's name or a kept business's id, and each
// successful opening replaces it.
TEST_F(KeepCommands, TheLastOpenBusinessIsRememberedAcrossRestarts) {
    EXPECT_EQ(host().value("keep_last", json::object()), nullptr);
    EXPECT_EQ(host().value("keep_opened_demo", {{"name", "tiffin"}}), nullptr);
    // A sample is recorded under `demo` and a kept business under `kept`, so the two cannot be
    // mistaken for each other.
    EXPECT_EQ(host().value("keep_last", json::object()), json({{"demo", "tiffin"}}));
    const std::string id = host().create();
    EXPECT_EQ(host().value("keep_last", json::object()), json({{"demo", "tiffin"}})) << "making is not opening";
    host().value("keep_open", {{"id", id}});
    EXPECT_EQ(host().value("keep_last", json::object()), json({{"kept", id}}));
    restart();
    EXPECT_EQ(host().value("keep_last", json::object()), json({{"kept", id}}));
    // Checks the same record through the C++ interface. The outer parentheses stop the
    // preprocessor from splitting the braced value at its comma.
    EXPECT_EQ(host().businesses.last_open(), (LastOpen{LastOpen::Kind::kept, id}));

    const Reply refused = host().run("keep_open", {{"id", kWellFormedId}});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(host().value("keep_last", json::object()), json({{"kept", id}})) << "a refused open was remembered";

    restart();
    // The restart above closed the host that had the business open. The record is left in place,
    // so the null answer must come from checking that the business's file still exists.
    std::filesystem::remove(business_path(folder, id));
    EXPECT_EQ(host().value("keep_last", json::object()), nullptr) << "a business whose file is gone";
}

// A record that cannot be used counts as no record, not as an error, so the host can still start.
TEST_F(KeepCommands, ABrokenRecordOfTheLastOpenMeansNone) {
    // Nothing has been kept yet in this test, so the folder must be made by hand before the record
    // can be written into it.
    std::filesystem::create_directories(folder);
    // Covers an empty file, text that is not JSON, an object with neither key, a malformed id and
    // name, a value of the wrong type, both keys at once, and an array instead of an object.
    for (const char* record : {"", "garbage", "{}", R"({"kept":"../x"})", R"({"demo":"../x"})", R"({"kept":5})",
                               R"({"demo":"kulfi","kept":"0123456789abcdef0123456789abcdef"})", "[\"kulfi\"]"}) {
        // Opening the stream replaces the previous record, and the temporary is closed at the end
        // of the statement, so the host reads the complete text.
        std::ofstream(folder + "/last-open.json") << record;
        EXPECT_EQ(host().value("keep_last", json::object()), nullptr) << record;
    }
}

// A business belongs to one host at a time. Opening a different business gives it up, and so does
// closing the host; both ways are tried here.
TEST_F(KeepCommands, ABusinessOpenInAnotherWindowIsRefusedUntilThatWindowLetsGo) {
    const std::string id = host().create();
    host().value("keep_open", {{"id", id}});
    host().value("keep_append", {{"id", id}, {"entries", entries_from(1, 2)}});

    // A second host on the same folder: another process, as far as the file's lock can tell.
    auto other = std::make_unique<KeepChannel>(folder);
    const Reply refused = other->run("keep_open", {{"id", id}});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.value, "the business is open in another Ondaro window");
    // The lock stops another host from opening the business but not from listing it.
    EXPECT_EQ(other->value("keep_list", json::object()).size(), 1u) << "the open business left the list";

    const std::string second = host().create("Second", "Surat");
    // Opening the second business releases the first, which is what lets the other host open it
    // below.
    host().value("keep_open", {{"id", second}});
    const Reply appended = host().run("keep_append", {{"id", id}, {"entries", entries_from(3, 3)}});
    EXPECT_FALSE(appended.ok) << "appended to a business this window no longer has open";
    // The count is still 2, so the refused append of entry 3 wrote nothing.
    EXPECT_EQ(other->value("keep_open", {{"id", id}})["count"], 2);
    EXPECT_FALSE(host().run("keep_open", {{"id", id}}).ok);
    // Destroying the other host lets go of the file, after which this host can open it again.
    other.reset();
    EXPECT_EQ(host().value("keep_open", {{"id", id}})["count"], 2);
}

// On POSIX systems a removed file stays writable through a handle that is already open, so an
// append could seem to succeed and then be lost. The host has to notice that the path no longer
// leads to the file it opened.
TEST_F(KeepCommands, AnAppendAfterTheFileWasRemovedOrReplacedFailsInsteadOfWritingNowhere) {
    for (const bool replaced : {false, true}) {
        const std::string id = host().create();
        const std::string file = business_path(folder, id);
        host().value("keep_open", {{"id", id}});
        host().value("keep_append", {{"id", id}, {"entries", entries_from(1, 2)}});
        std::filesystem::remove(file);
        // Puts a different but valid business file at the same path, so checking that the path
        // exists would not be enough. The `create()` in this line does not change which business
        // is open.
        if (replaced) std::filesystem::copy_file(business_path(folder, host().create()), file);
        const Reply reply = host().run("keep_append", {{"id", id}, {"entries", entries_from(3, 3)}});
        EXPECT_FALSE(reply.ok) << (replaced ? "replaced: " : "removed: ") << reply.value.dump();
        // The same message covers both rounds, and it names the path of the file.
        EXPECT_EQ(reply.value, "the actions were not kept: `" + file + "` has been removed or replaced");
    }
}

// Uses its own host on a path two levels deep, so that the modes of the folders it creates can be
// checked.
TEST_F(KeepCommands, FilesAreTheOwnersAloneAndTheFolderIsMadeWithItsParents) {
    const std::string nested = scratch / "share/ondaro";
    KeepChannel fresh(nested);
    const std::string id = fresh.create();
    fresh.value("keep_open", {{"id", id}});
    // Opening and appending make SQLite's `-wal` and `-shm` files exist. They are there while the
    // business is open, so their modes are read before the host closes.
    fresh.value("keep_append", {{"id", id}, {"entries", entries_from(1, 1)}});
    const auto mode = [](const std::string& path) {
        // `struct` is needed because `stat` also names a function. The zeroed value makes a failed
        // call yield mode 0 instead of leftover memory.
        struct stat status {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
        // The mask drops the file type bits and leaves only the permissions for owner, group and
        // others.
        return status.st_mode & 0777;
    };
    EXPECT_EQ(mode(scratch / "share"), 0700u);
    EXPECT_EQ(mode(nested), 0700u);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_EQ(mode(business_path(nested, id) + suffix), 0600u) << suffix;
    }
    fresh.value("keep_opened_demo", {{"name", "kulfi"}});
    EXPECT_EQ(mode(nested + "/last-open.json"), 0600u);
}

// A count in a reply is a promise that the entries are committed. A fresh connection is used for
// the check because it cannot see another connection's uncommitted rows.
TEST_F(KeepCommands, AnAcknowledgedCountIsCommittedForEveryOtherReader) {
    const std::string id = host().create();
    host().value("keep_open", {{"id", id}});
    long kept = 0;
    // After the batches `kept` is 1, 8, 108 and 109, so both single entries and a large batch are
    // checked, and the last append follows a large one.
    for (const long batch : {1L, 7L, 100L, 1L}) {
        const json reply = host().value("keep_append", {{"id", id}, {"entries", entries_from(kept + 1, kept + batch)}});
        kept += batch;
        ASSERT_EQ(reply, json({{"count", kept}}));
        // Another connection sees exactly what was acknowledged: nothing is left in an open transaction.
        Database reader(business_path(folder, id), SQLITE_OPEN_READONLY);
        EXPECT_EQ(reader.prepare("SELECT count(*) FROM journal").single_integer(), kept);
        // Comparing the newest entry as well as the row count shows that the batch was stored in
        // order, with its last entry last.
        auto last = reader.prepare("SELECT entry FROM journal ORDER BY seq DESC LIMIT 1");
        ASSERT_TRUE(last.step());
        EXPECT_EQ(last.text(0), entry_text(kept));
        last.reset();
    }
}

// A window and origin to call from; `what` only labels a failure message.
struct Caller {
    CallSource source;
    const char* what;
};

// Six commands are tried from six callers. Each caller has the wrong window or the wrong origin,
// so both parts have to match.
TEST_F(KeepCommands, OnlyTheMainWindowOnTheAppOriginMayCallThem) {
    const std::string id = host().create();
    // Records `kulfi` as last opened, so that a `keep_open` or a `keep_opened_demo` for `tiffin`
    // that got through would visibly change the record.
    host().value("keep_opened_demo", {{"name", "kulfi"}});
    const auto before = names_in(folder);
    const auto last_open = file_bytes(folder + "/last-open.json");
    const auto business = file_bytes(business_path(folder, id));
    // Some of these calls would fail anyway: `{}` is not base64, and the business is not open for
    // `keep_append`. They must still get the message about window and origin, so the caller is
    // checked before the arguments.
    const std::pair<const char*, json> calls[] = {
        {"keep_list", json::object()},
        {"keep_create", {{"name", "Evil"}, {"city", "Nowhere"}, {"snapshot", "{}"}}},
        {"keep_open", {{"id", id}}},
        {"keep_append", {{"id", id}, {"entries", entries_from(1, 1)}}},
        {"keep_last", json::object()},
        {"keep_opened_demo", {{"name", "tiffin"}}},
    };
    const Caller callers[] = {
        {{"settings", "ondaro://app"}, "another window"},
        {{"", "ondaro://app"}, "no window"},
        {{"main", "http://evil.example"}, "a remote page"},
        {{"main", "ondaro://app.evil"}, "a look-alike origin"},
        {{"main", "http://127.0.0.1:5173"}, "the development server"},
        {{"main", ""}, "no origin"},
    };
    for (const auto& [command, args] : calls) {
        for (const auto& caller : callers) {
            const Reply reply = host().run(command, args, caller.source);
            EXPECT_FALSE(reply.ok) << command << " from " << caller.what;
            EXPECT_EQ(reply.value, std::string("command `") + command + "` is not allowed for this window and origin");
        }
    }
    EXPECT_EQ(names_in(folder), before);
    EXPECT_EQ(file_bytes(folder + "/last-open.json"), last_open);
    EXPECT_EQ(file_bytes(business_path(folder, id)), business);
    // The default caller is still served after the 36 refusals, and the record is the one made at
    // the start.
    EXPECT_EQ(host().value("keep_last", json::object()), json({{"demo", "kulfi"}}));
}

}  // namespace
}  // namespace ondaro
