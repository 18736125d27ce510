/*
 * Exercises the host's sync commands end to end against a WebSocket server scripted in the test.
 * The Sync fixture opens a kept business and connects it; the server's script answers frames as
 * they arrive, and a test then reads the events the page would get, or restarts the host and opens
 * the file again to see what was kept. Peers are numbered in order of connection: once the fixture
 * has connected its first business, peer 0 has carried the create and peer 1 the hello. Reconnects
 * and timeouts wait on timers that tests fire by hand.
 */
#include "kept/business_schema.h"
#include "kept/sqlite.h"
#include "sync_test_support.h"

#include <fstream>
#include <iterator>

namespace ondaro {
namespace {

// The server's own id for the business. Commands and the file's name use the local id that
// keep_create returns; the create's answer and the hello use this one.
constexpr const char* kServerBusiness = "5f0c3a9e1b2d4c6f8a7e9d0b1c2a3f4e";
// Long and distinctive enough to be searched for in files, events and logs, which is how one test
// below makes sure the session does not leak into them.
constexpr const char* kSession = "c2Vzc2lvbi10aGF0LW11c3Qtc3RheS1zZWNyZXQtMDEyMzQ1";
// Tests search a snapshot for this text to tell whether it carries the dataset itself or just
// names it.
constexpr const char* kDataset = R"({"business":{"name":"Matka Kulfi"},"orders":[]})";

// A snapshot as the core writes one: the state's length in four bytes, the state, the dataset.
std::string snapshot_of(const std::string& state, const std::string& dataset = kDataset) {
    std::string bytes;
    // Least significant byte first. "STATE-0" has 7 bytes, so its snapshot starts 07 00 00 00 and
    // the state begins at offset 4, the offset later tests use in substr.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((state.size() >> (8 * i)) & 0xff);
    return bytes + state + dataset;
}

std::string file_bytes(const std::string& path) {
    // A file that cannot be opened reads as an empty string rather than as an error.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The plain welcome has neither session nor snapshot; tests add those for a join or for a business
// that must start over. Device 1 is the one serve_owner hands to the owner, so by default the
// welcome is for this host's own device.
json welcome(std::int64_t seq, std::int64_t device = 1, const char* person = "owner") {
    return {{"type", "welcome"}, {"business", kServerBusiness}, {"name", "Matka Kulfi"}, {"city", "Pune"},
            {"device", device}, {"person", person}, {"seq", seq}};
}

// device and cid together tell whose push the action came from, so a cid means nothing without its
// device. at grows with seq: seq 1 gives 1700000000001, the time a test below expects in the
// journal.
json applied(std::int64_t seq, std::int64_t device, std::int64_t cid, const char* by = "owner") {
    return {{"type", "applied"}, {"seq", seq}, {"by", by}, {"device", device}, {"cid", cid},
            {"at", 1'700'000'000'000 + seq}, {"action", {{"type", "ADD_NOTE"}, {"n", seq}}}};
}

// Depends on cid alone, so a pending list read back from the file can be compared whole with
// push(2).
json push(std::int64_t cid) {
    return {{"cid", cid}, {"action", {{"type", "CREATE_ORDER"}, {"id", "o" + std::to_string(cid)}}}, {"at", 1'700'000'000'000 + cid}};
}

// A server that makes the business and welcomes its owner back at the seq it holds.
void serve_owner(ScriptedServer& server, std::int64_t seq = 0) {
    // The script runs after this function has returned, hence seq is captured by value. Pushes get
    // no answer here, so they stay in the outbox until a test sends applied or refused itself.
    server.script = [seq](ScriptedServer::Peer& peer, const json& frame) {
        if (frame["type"] == "create") {
            ScriptedServer::send(peer, {{"type", "created"}, {"business", kServerBusiness}, {"session", kSession},
                                        {"device", 1}, {"person", "owner"}, {"seq", 0}});
        } else if (frame["type"] == "hello") {
            ScriptedServer::send(peer, welcome(seq));
        }
    };
}

class Sync : public ::testing::Test {
protected:
    // A kept business made from a snapshot carrying its dataset whole, open in the window.
    std::string open_business() {
        // Creating and opening are separate steps, and sync_connect refuses a business that is not
        // open in the window.
        const auto id = host->value("keep_create", {{"name", "Matka Kulfi"}, {"city", "Pune"},
                                                    {"snapshot", encode_base64(snapshot_of("STATE-0"))}})["id"]
                            .get<std::string>();
        host->value("keep_open", {{"id", id}});
        return id;
    }
    // The snapshot the page was handed on opening it: naming the dataset the file keeps apart.
    // Handed over once per opening; kept here for the page's later saves.
    std::string handed_snapshot(const std::string& id) {
        // After a restart and a new keep_open there is a new body to hand over, so the first call
        // then replaces the remembered one; later calls in the same opening fall back to the map.
        // An id that was never handed anything gives an empty string.
        if (auto answer = kept_snapshot_answer(kept_snapshot_path(id), host->businesses)) handed_[id] = answer->body;
        return handed_[id];
    }
    // A business connected to `server` and welcomed there.
    std::string connected_business() {
        // Sets the server's script, so a test with a script of its own installs it after this
        // call. On return the hello has been answered: for the first business peer 1 holds one
        // frame, and the first push will be its frame 1.
        serve_owner(server);
        const auto id = open_business();
        host->value("sync_connect",
                    {{"id", id}, {"address", server.address()}, {"snapshot", encode_base64(handed_snapshot(id))}});
        host->events_until(id, "connection", "connected");
        return id;
    }
    std::string path_of(const std::string& id) const { return scratch / ("data/" + id + ".ondaro"); }
    void restart() {
        // The old host goes first: assigning directly would build the new one while the old one
        // was still alive with the business open.
        host.reset();
        host = std::make_unique<SyncHost>(folder);
    }
    // A new host has nothing of the business in memory, so what keep_open answers comes from the
    // file.
    json reopen(const std::string& id) {
        restart();
        return host->value("keep_open", {{"id", id}});
    }

    std::map<std::string, std::string> handed_;
    // Order counts here: folder is built from scratch and host from folder. Destruction runs
    // backwards, so the host is gone before the server it talks to and the folder it keeps its
    // files in.
    ScratchFolder scratch;
    std::string folder = scratch / "data";
    ScriptedServer server;
    std::unique_ptr<SyncHost> host = std::make_unique<SyncHost>(folder);
};

TEST_F(Sync, ConnectUploadsTheWholeBusinessKeepsTheSessionApartAndStartsOverFromTheSnapshot) {
    serve_owner(server);
    const auto id = open_business();
    // Appended before connecting, to show at the end that connecting drops the journal: the
    // reopened business has none of it and a count of 0.
    host->value("keep_append", {{"id", id}, {"entries", json::array({R"({"action":{"type":"A"},"at":1})"})}});
    const auto handed = handed_snapshot(id);
    ASSERT_EQ(handed.find(kDataset), std::string::npos) << "the page is handed the dataset's name, not the dataset";

    // The address ends in a slash on purpose: the one kept in the file must come out with a single
    // "/sync", not "//sync".
    const auto answer = host->value("sync_connect", {{"id", id}, {"address", server.address() + "/"},
                                                     {"snapshot", encode_base64(handed)}});
    // Compared whole, so the session the server sent along would show up here if the page were
    // given it.
    EXPECT_EQ(answer, (json{{"business", kServerBusiness}, {"person", "owner"}, {"device", 1}, {"seq", 0}}));
    const auto& create = server.peer(0).frames.at(0);
    EXPECT_EQ(create["type"], "create");
    EXPECT_EQ(decode_base64(create["snapshot"].get<std::string>()), snapshot_of("STATE-0"))
        << "the server must get the dataset the page's snapshot only names";
    EXPECT_EQ(host->credentials.session(id), kSession);

    // The create used a connection of its own; the business then connects a second time, as peer
    // 1, with the session it was given.
    ASSERT_TRUE(server.wait_for_frames(1, 1)) << "the business did not connect after it was created";
    EXPECT_EQ(server.peer(1).frames[0],
              (json{{"type", "hello"}, {"business", kServerBusiness}, {"session", kSession}, {"seq", 0}}));
    const auto events = host->events_until(id, "connection", "connected");
    // Exactly three: connecting, the server's welcome as it came, then connected, at which
    // events_until stopped.
    ASSERT_EQ(events.size(), 3u) << events.dump();
    EXPECT_EQ(events[0], (json{{"type", "connection"}, {"state", "connecting"}}));
    EXPECT_EQ(events[1], welcome(0));

    const auto opened = reopen(id);
    EXPECT_EQ(opened["journal"], json::array()) << "a connected business starts from its snapshot alone";
    EXPECT_EQ(opened["count"], 0);
    EXPECT_EQ(opened["sync"], (json{{"address", server.address() + "/sync"}, {"business", kServerBusiness},
                                    {"person", "owner"}, {"device", 1}, {"seq", 0}, {"nextCid", 1},
                                    {"pending", json::array()}}));
}

TEST_F(Sync, JoinMakesANewConnectedBusinessFromTheWelcome) {
    const std::string served = snapshot_of("STATE-AT-7");
    server.script = [&](ScriptedServer::Peer& peer, const json& frame) {
        // The hello that follows once the business is opened goes unanswered; the test needs only
        // its arrival.
        if (frame["type"] != "join") return;
        auto answer = welcome(7, 3, "m2");
        answer["session"] = kSession;
        answer["snapshot"] = encode_base64(served);
        ScriptedServer::send(peer, answer);
    };
    const auto id = host->value("sync_join", {{"address", server.address()}, {"code", "k7qf-2mxp-9d4a"}})["id"];
    ASSERT_TRUE(id.is_string());
    EXPECT_EQ(server.peer(0).frames.at(0), (json{{"type", "join"}, {"code", "k7qf-2mxp-9d4a"}}));
    EXPECT_EQ(host->value("keep_list", json::object()),
              json::array({{{"id", id}, {"name", "Matka Kulfi"}, {"city", "Pune"}}}));
    EXPECT_EQ(host->credentials.session(id), kSession);

    const auto opened = host->value("keep_open", {{"id", id}});
    // No applied frame was ever sent, yet the count is 7: the snapshot stands for the actions up
    // to the welcome's seq.
    EXPECT_EQ(opened["count"], 7);
    EXPECT_EQ(opened["sync"]["person"], "m2");
    EXPECT_EQ(opened["sync"]["device"], 3);
    EXPECT_EQ(opened["sync"]["seq"], 7);
    const auto handed = handed_snapshot(id);
    // The four length bytes and the 10 bytes of "STATE-AT-7" are the same as served; what follows
    // differs, since the dataset is named there instead of carried.
    EXPECT_EQ(handed.substr(0, 4 + 10), served.substr(0, 4 + 10));
    EXPECT_EQ(handed.find(kDataset), std::string::npos) << "the joined business keeps its dataset apart";
    ASSERT_TRUE(server.wait_for_frames(1, 1)) << "the joined business did not connect once opened";
    // The hello says 7 and not 0, which tells the server what this device already has.
    EXPECT_EQ(server.peer(1).frames[0]["seq"], 7);
}

TEST_F(Sync, AJoinTheServerRefusesSaysWhyAndKeepsNothing) {
    // Closes on the first frame with a reason. The host puts that reason after its own words, and
    // neither a business nor a session may remain.
    server.script = [](ScriptedServer::Peer& peer, const json&) {
        ScriptedServer::refuse(peer, 4401, "This invite code has been used already.");
    };
    const Reply reply = host->run("sync_join", {{"address", server.address()}, {"code", "K7QF-2MXP-9D4A"}});
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.value, "the business could not be joined: This invite code has been used already.");
    EXPECT_EQ(host->value("keep_list", json::object()), json::array());
    EXPECT_TRUE(host->credentials.entries.empty());
}

TEST_F(Sync, AJoinWhoseSessionTheCredentialStoreCannotKeepLeavesNoBusinessBehind) {
    server.script = [](ScriptedServer::Peer& peer, const json&) {
        auto answer = welcome(7, 3, "m2");
        answer["session"] = kSession;
        answer["snapshot"] = encode_base64(snapshot_of("STATE-AT-7"));
        ScriptedServer::send(peer, answer);
    };
    // Set before the call, so that storing the session from the welcome fails. The server has
    // accepted the join by then, so it is the host that has to undo the business; the folder is
    // checked as well as the list.
    host->credentials.failure = StoreAnswer{StoreStatus::timed_out, ""};
    const Reply reply = host->run("sync_join", {{"address", server.address()}, {"code", "K7QF-2MXP-9D4A"}});
    EXPECT_EQ(reply.value, "the business could not be joined: its session could not be kept: the credential store did not answer");
    EXPECT_EQ(host->value("keep_list", json::object()), json::array());
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the joined business's file was left behind";
}

TEST_F(Sync, AServerThatNeverAnswersAJoinIsGivenUpOnAndOneQuestionIsAskedAtATime) {
    // start returns before the answer is there, and the reply is filled in later. The server has
    // been given no script, so the join arrives and is not answered, which keeps the question
    // open.
    const auto first = host->start("sync_join", {{"address", server.address()}, {"code", "K7QF-2MXP-9D4A"}});
    ASSERT_TRUE(server.wait_for_frames(0, 1));
    // The second question is turned down at once and does not disturb the first, which still
    // waits.
    EXPECT_EQ(host->run("sync_join", {{"address", server.address()}, {"code", "K7QF-2MXP-9D4B"}}).value,
              "the host is waiting for a server's answer already: try again once it has come");
    EXPECT_FALSE(first->has_value());
    // The one timer is the sixty seconds of the first join; the join that was turned down has set
    // none.
    ASSERT_EQ(host->timers.pending(), std::vector<std::chrono::milliseconds>{std::chrono::seconds(60)});
    ASSERT_TRUE(host->timers.fire(std::chrono::minutes(2)));
    ASSERT_TRUE(first->has_value());
    EXPECT_EQ((*first)->value, "the business could not be joined: the server did not answer in time");
    // Giving up also closes the socket, which the server notices only after some spinning.
    ASSERT_TRUE(spin_until([&] { return server.peer(0).closed; }));
    EXPECT_EQ(host->value("keep_list", json::object()), json::array());
}

TEST_F(Sync, AfterADroppedConnectionItSaysHelloAgainAndResendsTheOutboxInCidOrderAfterABackoff) {
    const auto id = connected_business();
    EXPECT_EQ(host->value("sync_push", {{"id", id}, {"pushes", json::array({push(1), push(2)})}}),
              (json{{"waiting", 2}}));
    ASSERT_TRUE(server.wait_for_frames(1, 3));
    // On the wire a push carries cid and action; its `at` stays behind in the outbox.
    EXPECT_EQ(server.peer(1).frames[1], (json{{"type", "push"}, {"cid", 1}, {"action", push(1)["action"]}}));

    ScriptedServer::cut(server.peer(1));
    host->events_until(id, "connection", "offline");
    ASSERT_EQ(host->timers.pending().size(), 1u);
    const auto first = host->timers.pending()[0];
    // The first ceiling is 500 ms, and jitter takes away at most half of it.
    EXPECT_GE(first.count(), 250);
    EXPECT_LE(first.count(), 500);

    // Offline, actions still go to the outbox; the next attempt finds no server and waits longer.
    EXPECT_EQ(host->value("sync_push", {{"id", id}, {"pushes", json::array({push(3)})}}), (json{{"waiting", 3}}));
    // Peer 2 gets through but is cut at its hello, before any welcome, so the backoff is not reset
    // and the ceiling doubles to 1000 ms.
    server.script = [](ScriptedServer::Peer& peer, const json&) { ScriptedServer::cut(peer); };
    ASSERT_TRUE(host->timers.fire());
    ASSERT_TRUE(spin_until([&] { return host->timers.pending().size() == 1; }));
    const auto second = host->timers.pending()[0];
    EXPECT_GE(second.count(), 500);
    EXPECT_LE(second.count(), 1000);

    serve_owner(server);
    ASSERT_TRUE(host->timers.fire());
    // Peer 3 comes after the create, the first connection and the one cut short. Its four frames
    // are the hello and cids 1 to 3, the last of them pushed while offline.
    ASSERT_TRUE(server.wait_for_frames(3, 4));
    const auto& resent = server.peer(3).frames;
    EXPECT_EQ(resent[0]["type"], "hello");
    for (int cid = 1; cid <= 3; ++cid) EXPECT_EQ(resent[cid]["cid"], cid) << "the outbox goes again in cid order";
    host->events_until(id, "connection", "connected");
}

TEST(Backoff, DoublesFromHalfASecondToThirtyWithJitterAndStartsAgainOnceWelcomed) {
    Backoff backoff;
    std::int64_t ceiling = 500;
    // The ceiling runs 500, 1000, 2000, 4000, 8000, 16000 and then 30000, since 32000 is capped,
    // and stays there for the remaining attempts. Each wait must lie in the upper half, so at the
    // cap from 15000 to 30000.
    for (int attempt = 0; attempt < 12; ++attempt) {
        const auto wait = backoff.next().count();
        EXPECT_GE(wait, ceiling / 2) << "attempt " << attempt;
        EXPECT_LE(wait, ceiling) << "attempt " << attempt;
        // The type is spelled out because the two arguments have different integer types, from
        // which std::min could not deduce one.
        ceiling = std::min<std::int64_t>(ceiling * 2, 30'000);
    }
    backoff.reset();
    EXPECT_LE(backoff.next().count(), 500);
}

TEST_F(Sync, AnAppliedActionIsInTheJournalAndOutOfTheOutboxBeforeThePageHearsOfIt) {
    const auto id = connected_business();
    host->value("sync_push", {{"id", id}, {"pushes", json::array({push(1), push(2)})}});
    ASSERT_TRUE(server.wait_for_frames(1, 3));
    ScriptedServer::send(server.peer(1), applied(1, 1, 1));
    // Another device's action: it goes into the journal, but cid 9 is not this host's and removes
    // nothing from the outbox.
    ScriptedServer::send(server.peer(1), applied(2, 4, 9, "m1"));
    // Watches the host's own record of the link and asks for no events, so the page has been told
    // nothing when the host goes down.
    ASSERT_TRUE(spin_until([&] { return host->businesses.link(id)->seq == 2; }));

    // The window closes before the page has heard of either: both are kept all the same.
    const auto opened = reopen(id);
    EXPECT_EQ(opened["count"], 2);
    ASSERT_EQ(opened["journal"].size(), 2u);
    // A journal entry is text with action, at, by and seq; the frame's device and cid are not kept
    // in it.
    EXPECT_EQ(json::parse(opened["journal"][0].get<std::string>()),
              (json{{"action", applied(1, 1, 1)["action"]}, {"at", 1'700'000'000'001}, {"by", "owner"}, {"seq", 1}}));
    EXPECT_EQ(json::parse(opened["journal"][1].get<std::string>())["by"], "m1");
    EXPECT_EQ(opened["sync"]["pending"], json::array({push(2)})) << "only the device's own confirmed push leaves";
    EXPECT_EQ(opened["sync"]["seq"], 2);
    // Follows the highest cid pushed, 2, and not the number still waiting, so that a cid is not
    // used twice.
    EXPECT_EQ(opened["sync"]["nextCid"], 3);
}

// The journal entry and the push leaving the outbox are one transaction: a failure between
// them (here the outbox refuses the delete) keeps neither, the page hears nothing, and the
// action comes again after the next hello.
TEST_F(Sync, AnActionConfirmedIsKeptWithItsPushGoneOrNotAtAll) {
    const auto id = connected_business();
    host->value("sync_push", {{"id", id}, {"pushes", json::array({push(1)})}});
    ASSERT_TRUE(server.wait_for_frames(1, 2));
    // Opens its own read-only connection on each call, so it sees what the host has committed and
    // nothing of a transaction still open.
    const auto count = [&](const char* table) {
        Database db(path_of(id), SQLITE_OPEN_READONLY);
        return db.prepare(std::string("SELECT count(*) FROM ") + table).single_integer();
    };
    {
        Database db(path_of(id), SQLITE_OPEN_READWRITE);
        // RAISE(ABORT) makes the outbox delete fail and undoes that statement alone; that the
        // journal's insert goes too depends on the host rolling back. The block closes this
        // connection before the action is sent.
        db.execute("CREATE TRIGGER cut_short BEFORE DELETE ON outbox BEGIN SELECT RAISE(ABORT, 'the disk gave out'); END");
    }
    ScriptedServer::send(server.peer(1), applied(1, 1, 1));
    // Failing to keep an action ends the connection, and the reconnect is what brings the action
    // again.
    const auto events = host->events_until(id, "connection", "offline");
    for (const auto& event : events) EXPECT_NE(event["type"], "applied") << events.dump();
    EXPECT_EQ(count("journal"), 0) << "the action was kept while its push stayed in the outbox";
    EXPECT_EQ(count("outbox"), 1);

    {
        Database db(path_of(id), SQLITE_OPEN_READWRITE);
        // Must be gone before the timer fires, or the second delivery would fail like the first.
        db.execute("DROP TRIGGER cut_short");
    }
    // The server is already at 1 and sends the action once more after its welcome, since the host
    // has kept nothing beyond 0.
    server.script = [](ScriptedServer::Peer& peer, const json& frame) {
        if (frame["type"] == "hello") {
            ScriptedServer::send(peer, welcome(1));
            ScriptedServer::send(peer, applied(1, 1, 1));
        }
    };
    ASSERT_TRUE(host->timers.fire());
    host->events_until(id, "applied");
    EXPECT_EQ(count("journal"), 1);
    EXPECT_EQ(count("outbox"), 0);
}

// A device back from an offline stretch hears hundreds of confirmed actions at once, its own
// among them: every one is kept and told once, in order, however they are grouped to be kept.
TEST_F(Sync, ACatchUpOfManyConfirmedActionsIsKeptAndToldInOrder) {
    const auto id = connected_business();
    auto pushes = json::array();
    for (int cid = 1; cid <= 30; ++cid) pushes.push_back(push(cid));
    host->value("sync_push", {{"id", id}, {"pushes", pushes}});
    ASSERT_TRUE(server.wait_for_frames(1, 31));
    for (int seq = 1; seq <= 300; ++seq) {
        // Every tenth action is this device's own: seq 10 confirms cid 1 and seq 300 confirms cid
        // 30. The other 270 come from device 2 and match nothing in the outbox.
        const bool own = seq % 10 == 0;
        ScriptedServer::send(server.peer(1), own ? applied(seq, 1, seq / 10) : applied(seq, 2, seq, "m1"));
    }
    // Sent last as an end marker: once its event is out, the actions before it must have been
    // told. The host may group actions to keep them, but may not let this frame overtake them. Its
    // cid 30 has been confirmed by seq 300 already.
    ScriptedServer::send(server.peer(1), {{"type", "refused"}, {"cid", 30}});
    const auto events = host->events_until(id, "refused");
    std::vector<std::int64_t> told;
    for (const auto& event : events) {
        if (event["type"] == "applied") told.push_back(event["seq"]);
    }
    ASSERT_EQ(told.size(), 300u);
    // told[0] must be 1 and told[299] must be 300, which rules out gaps, repeats and swaps at
    // once.
    for (std::size_t i = 0; i < told.size(); ++i) EXPECT_EQ(told[i], static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(events.back()["type"], "refused") << "a refusal after them is told after them";
    const auto opened = reopen(id);
    EXPECT_EQ(opened["count"], 300);
    EXPECT_EQ(opened["journal"].size(), 300u);
    EXPECT_EQ(opened["sync"]["pending"], json::array()) << "the own pushes confirmed and the one refused are gone";
}

TEST_F(Sync, AnAppliedActionThatCannotBeKeptIsNeverToldAndTheConnectionStartsAgain) {
    const auto id = connected_business();
    host->value("sync_push", {{"id", id}, {"pushes", json::array({push(1)})}});
    ASSERT_TRUE(server.wait_for_frames(1, 2));
    // With seq 0 kept, only seq 1 may follow. Keeping 2 would leave a hole in the journal, so the
    // host drops the connection, leaves push 1 waiting and sets one timer to try again from 0.
    ScriptedServer::send(server.peer(1), applied(2, 1, 1));  // seq 1 never came
    const auto events = host->events_until(id, "connection", "offline");
    for (const auto& event : events) EXPECT_NE(event["type"], "applied") << events.dump();
    EXPECT_EQ(host->businesses.link(id)->seq, 0);
    EXPECT_EQ(host->businesses.outbox(id).size(), 1u);
    EXPECT_EQ(host->timers.pending().size(), 1u);
}

TEST_F(Sync, AResentAppliedActionIsKeptOnceAndToldOnce) {
    const auto id = connected_business();
    ScriptedServer::send(server.peer(1), applied(1, 2, 5, "m1"));
    // A seq the host has kept already is passed over without closing the connection, unlike a gap.
    // The revoked frame that follows marks the end, so a second applied would be among the
    // collected events.
    ScriptedServer::send(server.peer(1), applied(1, 2, 5, "m1"));
    ScriptedServer::send(server.peer(1), {{"type", "revoked"}, {"person", "m9"}});
    const auto events = host->events_until(id, "revoked");
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const json& e) { return e["type"] == "applied"; }), 1);
    EXPECT_EQ(reopen(id)["journal"].size(), 1u);
}

TEST_F(Sync, ARefusedPushLeavesTheOutboxAndItsToastReachesThePage) {
    const auto id = connected_business();
    host->value("sync_push", {{"id", id}, {"pushes", json::array({push(1), push(2)})}});
    ASSERT_TRUE(server.wait_for_frames(1, 3));
    // The host needs cid to take push 1 out of the outbox; the text is passed on to the page
    // untouched, quotation marks outside ASCII included.
    const json refused{{"type", "refused"}, {"cid", 1}, {"text", "“#12” was cancelled by the owner first."}};
    ScriptedServer::send(server.peer(1), refused);
    const auto events = host->events_until(id, "refused");
    EXPECT_EQ(events.back(), refused) << "the frame reaches the page as the server sent it";
    EXPECT_EQ(reopen(id)["sync"]["pending"], json::array({push(2)}));
}

TEST_F(Sync, AWelcomeWithASnapshotStartsTheBusinessOverAndKeepsWhatTheServerHasNotDecided) {
    const auto id = connected_business();
    ScriptedServer::send(server.peer(1), applied(1, 2, 1, "m1"));
    host->value("sync_push", {{"id", id}, {"pushes", json::array({push(1), push(2)})}});
    // Makes sure the action is in the journal before the cut, so that there is something for the
    // snapshot at 40 to replace.
    ASSERT_TRUE(spin_until([&] { return host->businesses.link(id)->seq == 1; }));
    ScriptedServer::cut(server.peer(1));
    host->events_until(id, "connection", "offline");

    server.script = [](ScriptedServer::Peer& peer, const json& frame) {
        if (frame["type"] != "hello") return;
        auto answer = welcome(40);
        answer["snapshot"] = encode_base64(snapshot_of("STATE-AT-40"));
        // decided 1 covers cid 1, which leaves the outbox; cid 2 is beyond it and stays to be sent
        // again.
        answer["decided"] = 1;
        // A session in a welcome has to be taken out before the frame becomes an event.
        answer["session"] = "a-session-the-page-must-never-see";
        ScriptedServer::send(peer, answer);
    };
    ASSERT_TRUE(host->timers.fire());
    const auto events = host->events_until(id, "welcome");
    EXPECT_EQ(events.back()["seq"], 40);
    EXPECT_EQ(events.back()["decided"], 1);
    EXPECT_FALSE(events.back().contains("session"));
    const auto opened = reopen(id);
    EXPECT_EQ(opened["count"], 40);
    EXPECT_EQ(opened["journal"], json::array());
    EXPECT_EQ(opened["sync"]["pending"], json::array({push(2)})) << "cid 1 is in the server's snapshot";
    // Skips the four length bytes and reads the 11 of the new state. reopen made a new opening, so
    // this is the snapshot now in the file and not the remembered one.
    EXPECT_EQ(handed_snapshot(id).substr(4, 11), "STATE-AT-40");
}

// A close by which the server ends the session, as against a failure worth another try.
struct EndingCase {
    int code;
    // Whether the host also deletes the stored session, besides giving up on reconnecting.
    bool session_erased;
    std::string reason;
};

class SessionEnding : public Sync, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(SessionEnding, StopsReconnectingAndSaysSignedOut) {
    const auto& c = GetParam();
    const auto id = connected_business();
    ScriptedServer::refuse(server.peer(1), c.code, c.reason);
    const auto events = host->events_until(id, "connection", "offline");
    EXPECT_EQ(events.back(), (json{{"type", "connection"}, {"state", "offline"}, {"reason", "Signed out: " + c.reason}}));
    EXPECT_TRUE(host->timers.pending().empty()) << "a session the server ended is not tried again";
    EXPECT_EQ(host->credentials.session(id).has_value(), !c.session_erased);
    // Leaves time for a mistaken reconnect to show up as a third peer; the two expected are the
    // create's and the hello's.
    spin_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.peers.size(), 2u);
    // Opened again, a business whose session was erased stays signed out without connecting.
    reopen(id);
    // Checked for the erased session alone: with none stored there is nothing to say hello with,
    // so the host reports offline without opening a connection.
    if (c.session_erased) {
        EXPECT_EQ(host->events(id).back()["reason"], "Signed out: this device holds no session for the business");
        spin_for(std::chrono::milliseconds(100));
        EXPECT_EQ(server.peers.size(), 2u);
    }
}

// Codes from 4000 to 4999 are left by the WebSocket standard to applications. After 4401 the
// session is erased; after 4403 and 4409 reconnecting stops too, but the session stays stored.
INSTANTIATE_TEST_SUITE_P(
    ServerCloses, SessionEnding,
    ::testing::Values(EndingCase{4401, true, "The owner signed this device out."},
                      EndingCase{4403, false, "A member may not invite people."},
                      EndingCase{4409, false, "This device connected again."}));

TEST_F(Sync, AnyOtherCloseIsTriedAgain) {
    // 1011 is the standard code for a server error and 1009 for a message too big; 4400 shows that
    // a code in the application's range does not by itself end the session.
    for (const int code : {1011, 4400, 1009}) {
        const auto id = connected_business();
        // Each round connects a new business through the same server, so the live connection is
        // the newest peer: peers 1, 3 and 5 in turn.
        ScriptedServer::refuse(server.peers.back().operator*(), code, "The server failed.");
        host->events_until(id, "connection", "offline");
        EXPECT_EQ(host->timers.pending().size(), 1u) << code;
        // Takes the business out of the window, which must cancel its timer; one left over would
        // reconnect during the next round and upset the peers and timers counted there.
        host->value("keep_opened_demo", {{"name", "kulfi"}});
        EXPECT_TRUE(host->timers.pending().empty()) << "opening another business stops the connection";
        serve_owner(server);
    }
}

TEST_F(Sync, InviteAndRevokeAnswerWithTheServersWords) {
    const auto id = connected_business();
    // Replaces the script on a connection that is up already; a hello would no longer be answered,
    // and none is expected.
    server.script = [](ScriptedServer::Peer& peer, const json& frame) {
        if (frame["type"] == "invite") {
            ScriptedServer::send(peer, {{"type", "invited"}, {"person", frame["person"]}, {"code", "K7QF-2MXP-9D4A"},
                                        {"expires", 1'700'604'800'000}});
        } else if (frame["type"] == "revoke") {
            ScriptedServer::send(peer, {{"type", "revoked"}, {"person", frame["person"]}});
        }
    };
    // The answer holds code and expires alone: type and person are dropped from the server's
    // frame. A revoke has nothing to give back and answers with an empty object.
    EXPECT_EQ(host->value("sync_invite", {{"id", id}, {"person", "m2"}}),
              (json{{"code", "K7QF-2MXP-9D4A"}, {"expires", 1'700'604'800'000}}));
    EXPECT_EQ(host->value("sync_revoke", {{"id", id}, {"person", "m2"}}), json::object());
    EXPECT_EQ(server.peer(1).frames.back(), (json{{"type", "revoke"}, {"person", "m2"}}));
}

TEST_F(Sync, AnInviteWaitingWhenTheConnectionDropsFails) {
    const auto id = connected_business();
    const auto answer = host->start("sync_invite", {{"id", id}, {"person", "m2"}});
    // Waits until the invite has reached the server, as the second frame after the hello; cut
    // sooner, the call could fail without having been sent.
    ASSERT_TRUE(server.wait_for_frames(1, 2));
    ScriptedServer::cut(server.peer(1));
    ASSERT_TRUE(spin_until([&] { return answer->has_value(); }));
    EXPECT_FALSE((*answer)->ok);
    // rfind with position 0 tests for a prefix; the rest of the message is left open.
    EXPECT_EQ((*answer)->value.get<std::string>().rfind("the connection to the server was lost before it answered", 0), 0u);
    // Offline, an invite is refused at once. Pushes are different: they go to the outbox and wait.
    const Reply offline = host->run("sync_invite", {{"id", id}, {"person", "m2"}});
    EXPECT_EQ(offline.value, "the business is offline: this needs the connection to its server");
}

TEST_F(Sync, OneNextWaitsAtATimeAndIsAnsweredAsFailedWhenTheBusinessChanges) {
    const auto id = connected_business();
    // connected_business has taken the events up to connected, so nothing is left to answer with.
    const auto waiting = host->start("sync_next", {{"id", id}});
    EXPECT_FALSE(waiting->has_value()) << "with nothing new, sync_next waits";
    EXPECT_EQ(host->run("sync_next", {{"id", id}}).value, "a sync_next is waiting already: one at a time");
    ScriptedServer::send(server.peer(1), applied(1, 2, 1, "m1"));
    ASSERT_TRUE(spin_until([&] { return waiting->has_value(); }));
    EXPECT_EQ((*waiting)->value["events"][0]["type"], "applied");

    const auto next = host->start("sync_next", {{"id", id}});
    const auto other = host->value("keep_create", {{"name", "Tiffin"}, {"city", ""}, {"snapshot", encode_base64("{}")}});
    // Puts another business in the window. The waiting sync_next must have its answer by the time
    // this call returns, as nothing spins before the check.
    host->value("keep_open", {{"id", other["id"]}});
    ASSERT_TRUE(next->has_value());
    EXPECT_EQ((*next)->value, "the window's business changed before the server answered");
    EXPECT_EQ(host->run("sync_next", {{"id", id}}).value,
              "the business `" + id + "` is not open in this window: open it first");
    ASSERT_TRUE(spin_until([&] { return server.peer(1).closed; })) << "opening another business closes the connection";
}

TEST_F(Sync, SnapshotReplacesTheJournalUpToItsSeq) {
    const auto id = connected_business();
    for (int seq = 1; seq <= 3; ++seq) ScriptedServer::send(server.peer(1), applied(seq, 2, seq, "m1"));
    ASSERT_TRUE(spin_until([&] { return host->businesses.link(id)->seq == 3; }));
    const auto handed = handed_snapshot(id);  // the page's save names the dataset kept apart
    // The snapshot covers actions 1 and 2, so those entries go and 3 stays; the count is still 3
    // because it includes what the snapshot stands for.
    EXPECT_EQ(host->value("sync_snapshot", {{"id", id}, {"seq", 2}, {"snapshot", encode_base64(handed)}}), json::object());
    const auto opened = reopen(id);
    EXPECT_EQ(opened["count"], 3);
    ASSERT_EQ(opened["journal"].size(), 1u);
    EXPECT_EQ(json::parse(opened["journal"][0].get<std::string>())["seq"], 3);
}

TEST_F(Sync, KeepAppendTakesNoActionsForAConnectedBusiness) {
    const auto id = connected_business();
    // The same command is accepted before connecting, as the first test of this fixture shows.
    // Once connected, an action enters the journal by the server's applied frame, and new ones go
    // through sync_push.
    const Reply reply = host->run("keep_append", {{"id", id}, {"entries", json::array({R"({"action":{},"at":1})"})}});
    EXPECT_EQ(reply.value,
              "the actions were not kept: the business is connected to a sync server, which confirms its actions");
}

TEST_F(Sync, FramesLargerThanWebSocketsUsuallyTakeArriveWhole) {
    // 3 << 20 is 3145728 bytes, and base64 turns three bytes into four, so the welcome is a single
    // frame of a little over 4 MB.
    const std::string big(3 << 20, 'x');
    server.script = [&](ScriptedServer::Peer& peer, const json& frame) {
        if (frame["type"] != "join") return;
        auto answer = welcome(1, 2, "m1");
        answer["session"] = kSession;
        answer["snapshot"] = encode_base64(snapshot_of(big));
        ScriptedServer::send(peer, answer);
    };
    const auto id = host->value("sync_join", {{"address", server.address()}, {"code", "K7QF-2MXP-9D4A"}})["id"];
    host->value("keep_open", {{"id", id}});
    // Length, state, then 33 bytes that name the dataset in place of its text: 3145765 in all.
    EXPECT_EQ(handed_snapshot(id).size(), 4 + big.size() + 1 + 32);
}

TEST(SoupSockets, CloseOnAFrameLargerThanTheirLimit) {
    ScriptedServer server;
    SoupTransport transport;
    std::optional<int> code;
    std::vector<std::string> received;
    // The limit is given at open. With its two quotes the first frame has 61442 bytes and stays
    // under 65536; the second has 71682 and goes over.
    auto socket = transport.open(server.address() + "/sync", 64 << 10,
                                 SocketHandlers{[] {}, [&](std::string text) { received.push_back(text); },
                                                [&](int closed, std::string) { code = closed; }});
    ASSERT_TRUE(server.wait_for_peers(1));
    ScriptedServer::send_text(server.peer(0), "\"" + std::string(60 << 10, 'a') + "\"");
    ScriptedServer::send_text(server.peer(0), "\"" + std::string(70 << 10, 'a') + "\"");
    ASSERT_TRUE(spin_until([&] { return code.has_value(); }));
    // 1009 is the WebSocket code for a message too big. One text received means the first frame
    // was delivered and nothing of the second was, not even a part cut to the limit.
    EXPECT_EQ(*code, 1009);
    EXPECT_EQ(received.size(), 1u);
}

// A server on this machine whose certificate no authority in the system's store signed:
// wss:// is checked even where ws:// would be allowed.
TEST(SoupSockets, RefuseAServerWhoseCertificateTheSystemDoesNotTrust) {
    ScratchFolder scratch;
    const std::string key = scratch / "key.pem", certificate = scratch / "certificate.pem";
    // Makes a key and a certificate signed with that same key. The address is in subjectAltName so
    // that the host name matches and the unknown signer is left as the objection; the key has no
    // passphrase, so it can be loaded unattended.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + certificate +
                             " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a certificate";
    GError* error = nullptr;
    GTlsCertificate* tls = g_tls_certificate_new_from_files(certificate.c_str(), key.c_str(), &error);
    ASSERT_NE(tls, nullptr) << (error ? error->message : "");
    SoupServer* server = soup_server_new("tls-certificate", tls, nullptr);
    // The server holds its own reference to the certificate, so this one can go.
    g_object_unref(tls);
    bool reached = false;
    // reached turns true when a client has got through both TLS and the WebSocket handshake. It
    // watches the server's side, while opened below watches the client's.
    soup_server_add_websocket_handler(
        server, "/sync", nullptr, nullptr,
        [](SoupServer*, SoupServerMessage*, const char*, SoupWebsocketConnection*, gpointer data) {
            *static_cast<bool*>(data) = true;
        },
        &reached, nullptr);
    ASSERT_TRUE(soup_server_listen_local(server, 0, static_cast<SoupServerListenOptions>(SOUP_SERVER_LISTEN_IPV4_ONLY | SOUP_SERVER_LISTEN_HTTPS), &error))
        << (error ? error->message : "");
    GSList* uris = soup_server_get_uris(server);
    const int port = g_uri_get_port(static_cast<GUri*>(uris->data));
    // The list and the URIs in it both belong to the caller; the port has been copied out before
    // they go.
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));

    SoupTransport transport;
    bool opened = false;
    std::optional<std::string> why;
    auto socket = transport.open("wss://127.0.0.1:" + std::to_string(port) + "/sync", 1 << 20,
                                 SocketHandlers{[&] { opened = true; }, [](std::string) {},
                                                [&](int, std::string reason) { why = reason; }});
    // EXPECT, so that a timeout does not return early and skip the teardown; value_or below then
    // copes with a reason that never came.
    EXPECT_TRUE(spin_until([&] { return why.has_value(); }));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(reached) << "the handshake went through an untrusted certificate";
    EXPECT_NE(why.value_or("").find("certificate"), std::string::npos) << why.value_or("");
    // The client's end goes before the server, and the server before reached, to which its handler
    // holds a pointer.
    socket.reset();
    soup_server_disconnect(server);
    g_object_unref(server);
}

TEST(SoupSockets, RefuseBinaryFrames) {
    ScriptedServer server;
    SoupTransport transport;
    std::optional<std::string> why;
    auto socket = transport.open(server.address() + "/sync", 1 << 20,
                                 SocketHandlers{[] {}, [](std::string) { ADD_FAILURE() << "a binary frame was read"; },
                                                [&](int, std::string reason) { why = reason; }});
    ASSERT_TRUE(server.wait_for_peers(1));
    // The payload would pass as JSON text, so a refusal has to come from the frame's type and not
    // from its content.
    soup_websocket_connection_send_binary(server.peer(0).connection, "{}", 2);
    ASSERT_TRUE(spin_until([&] { return why.has_value(); }));
    EXPECT_EQ(*why, "the server sent a binary frame");
}

TEST_F(Sync, AMalformedServerFrameClosesTheConnectionAndTriesAgain) {
    const auto id = connected_business();
    // Text that is not JSON, JSON that is not an object, an applied whose seq is a string, and an
    // unknown type. Each one costs the connection, and a single timer is set to try again.
    for (const char* frame : {"not json", "[1,2]", R"({"type":"applied","seq":"1"})", R"({"type":"hijack"})"}) {
        // The previous round ended on a new connection, so the frame goes to the newest peer.
        ScriptedServer::send_text(server.peers.back().operator*(), frame);
        host->events_until(id, "connection", "offline");
        EXPECT_EQ(host->timers.pending().size(), 1u) << frame;
        // Counted before the timer fires, or the reconnect might be included already.
        const auto peers = server.peers.size();
        ASSERT_TRUE(host->timers.fire());
        ASSERT_TRUE(server.wait_for_peers(peers + 1));
        host->events_until(id, "connection", "connected");
    }
    // The malformed applied gave seq 1 as text; it must not have been converted and kept.
    EXPECT_EQ(host->businesses.link(id)->seq, 0);
}

// Every place a session could be written down: the business's file and its WAL, the events
// the page hears, and whatever GLib and libsoup log.
// GLib takes a log writer once per process, so this one stays for the rest of the run.
TEST_F(Sync, TheSessionIsNeverInTheFileThePageOrTheLog) {
    // Static, because the log writer is a plain function without captures and goes on running
    // after this test has ended.
    static std::string logged;
    g_setenv("G_MESSAGES_DEBUG", "all", TRUE);
    g_log_set_writer_func(
        [](GLogLevelFlags, const GLogField* fields, gsize count, gpointer) {
            for (gsize i = 0; i < count; ++i) {
                // A negative length marks a zero-terminated string; fields with a given length may
                // hold bytes that are not text and are passed over.
                if (fields[i].length < 0) logged += static_cast<const char*>(fields[i].value);
            }
            return G_LOG_WRITER_HANDLED;
        },
        nullptr, nullptr);
    // Connecting comes after the writer is in place, so the log covers the create, its answer and
    // the hello.
    const auto id = connected_business();
    host->value("sync_push", {{"id", id}, {"pushes", json::array({push(1)})}});
    ScriptedServer::send(server.peer(1), applied(1, 1, 1));
    const auto events = host->events_until(id, "applied");
    // Forces a second hello, so that the log covers a reconnect too.
    ScriptedServer::cut(server.peer(1));
    host->events_until(id, "connection", "offline");
    host->timers.fire();
    ASSERT_TRUE(server.wait_for_frames(2, 1));
    g_unsetenv("G_MESSAGES_DEBUG");

    // Shows that the session was really in use; otherwise the searches below could pass for want
    // of a session to find.
    EXPECT_EQ(server.peer(2).frames[0]["session"], kSession) << "the hello carries the session";
    // Read while the host still has the file open: SQLite moves the WAL into the file and deletes
    // it when the last connection closes.
    for (const std::string suffix : {"", "-wal"}) {
        const auto bytes = file_bytes(path_of(id) + suffix);
        EXPECT_EQ(bytes.find(kSession), std::string::npos) << "the session is in the file" << suffix;
    }
    EXPECT_EQ(events.dump().find(kSession), std::string::npos);
    EXPECT_EQ(logged.find(kSession), std::string::npos) << logged;
}

TEST_F(Sync, AFileOfVersionTwoUpgradesInPlaceAndStaysUnconnected) {
    const std::string path = scratch / "data/0123456789abcdef0123456789abcdef.ondaro";
    std::filesystem::create_directories(folder);
    {
        Database db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // The first two steps make the file as version two had it; bringing it to version 3 is
        // left to the host. The block closes this connection before the host opens the file.
        db.execute(business_schema_steps()[0]);
        db.execute(business_schema_steps()[1]);
        // One journal entry on top of a snapshot at 0, to be found unchanged after the upgrade.
        db.execute("INSERT INTO business VALUES (1, 'Matka Kulfi', 'Pune', 1);"
                   "INSERT INTO snapshot VALUES (0, 'STATE');"
                   "INSERT INTO journal VALUES (1, '{\"action\":{\"type\":\"A\"},\"at\":1}');");
    }
    const auto opened = host->value("keep_open", {{"id", "0123456789abcdef0123456789abcdef"}});
    EXPECT_EQ(opened["journal"], json::array({R"({"action":{"type":"A"},"at":1})"}));
    EXPECT_FALSE(opened.contains("sync"));
    // Takes down the host that did the upgrade, so that the checks below read what it left in the
    // file.
    restart();
    Database db(path, SQLITE_OPEN_READONLY);
    EXPECT_EQ(db.prepare("PRAGMA user_version").single_integer(), 3);
    // A business without a row in link is unconnected, which matches the answer above having no
    // `sync`.
    EXPECT_EQ(db.prepare("SELECT count(*) FROM link").single_integer(), 0);
    EXPECT_EQ(db.prepare("SELECT count(*) FROM outbox").single_integer(), 0);
}

}  // namespace
}  // namespace ondaro

namespace ondaro {
namespace {

// A call the host must turn down; error is the entire reply expected, not a part of it.
struct RefusedCase {
    const char* command;
    json args;  // "ID" stands for the connected business's id
    std::string error;
};

// GoogleTest calls this to show a failing case and finds it through the type's namespace. The cut
// at 100 characters keeps the case with the 1 MB note readable.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.command << " " << c.args.dump().substr(0, 100); }

// For messages that name an argument; those about the state of the business are written out in
// their cases.
std::string refused(const char* argument, const char* command, const std::string& problem) {
    return std::string("invalid argument `") + argument + "` for command `" + command + "`: " + problem;
}

json with_id(json args, const std::string& id) {
    // Exact match only, so the case with "../ID" reaches the host as written. Comparing a number
    // such as 5 with text is simply false and does not throw.
    if (args.contains("id") && args["id"] == "ID") args["id"] = id;
    return args;
}

// Reuses the Sync fixture, so each case has a host, a server and a folder of its own and cannot
// disturb the next.
class RefusedSyncArguments : public Sync, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSyncArguments, SayWhichArgumentIsWrongAndChangeNothing) {
    const auto& c = GetParam();
    const auto id = connected_business();
    // Taken after connecting and before the call, so that the comparison covers the call alone.
    // entries is copied below; a reference would follow the very change it is meant to show.
    const auto bytes = file_bytes(path_of(id));
    const auto peers = server.peers.size();
    const auto frames = server.peer(1).frames.size();
    const auto sessions = host->credentials.entries;

    const Reply reply = host->run(c.command, with_id(c.args, id));
    EXPECT_FALSE(reply.ok) << reply.value.dump();
    EXPECT_EQ(reply.value, c.error);
    // Gives a stray connection or frame time to arrive before the counts are compared.
    spin_for(std::chrono::milliseconds(20));
    EXPECT_EQ(file_bytes(path_of(id)), bytes) << "a refused call changed the business's file";
    EXPECT_EQ(server.peers.size(), peers) << "a refused call connected to a server";
    EXPECT_EQ(server.peer(1).frames.size(), frames) << "a refused call sent a frame";
    EXPECT_EQ(host->credentials.entries, sessions);
}

// The limits are passed by little: 101 against 100 bytes, 201 against 200, and a note of 1048576
// characters that the rest of its action pushes over 1 MB.
const std::string kOneMegabyte(1 << 20, 'x');
const std::string kLongCode(101, 'K');
const std::string kLongPerson(201, 'm');

// A list of pushes is checked in full before any is kept: in the case with cid 2 twice, push 0 is
// good and moves the next cid from 1 to 3, push 1 then fails, and the file must still be
// unchanged. Gaps in the cids are thus allowed, repeats are not. "AAAA" is valid base64, so it
// gets past that check and the case fails where it is meant to. A snapshot of action 9 is refused
// because the business has kept nothing beyond 0.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, RefusedSyncArguments,
    ::testing::Values(
        RefusedCase{"sync_connect", json::object(), refused("id", "sync_connect", "it is missing")},
        RefusedCase{"sync_connect", {{"id", "../x"}, {"address", "ws://127.0.0.1:1"}, {"snapshot", "AAAA"}},
                    refused("id", "sync_connect", "not a business id")},
        RefusedCase{"sync_connect", {{"id", "ID"}, {"snapshot", "AAAA"}}, refused("address", "sync_connect", "it is missing")},
        RefusedCase{"sync_connect", {{"id", "ID"}, {"address", "ws://192.168.1.5:8080"}, {"snapshot", "AAAA"}},
                    refused("address", "sync_connect",
                            "the server address `ws://192.168.1.5:8080` is not on this machine: a server elsewhere is "
                            "reached over wss://, which is encrypted")},
        RefusedCase{"sync_connect", {{"id", "ID"}, {"address", "kulfi"}, {"snapshot", "AAAA"}},
                    refused("address", "sync_connect",
                            "the server address `kulfi` is not a server address: expected wss://host[:port] (or ws:// "
                            "to this machine)")},
        RefusedCase{"sync_connect", {{"id", "ID"}, {"address", "ws://127.0.0.1:1"}, {"snapshot", "{{"}},
                    refused("snapshot", "sync_connect", "it is not base64 text")},
        RefusedCase{"sync_connect", {{"id", "ID"}, {"address", "ws://127.0.0.1:1"}, {"snapshot", "AAAA"}},
                    "the business is connected to a sync server already"},
        RefusedCase{"sync_connect", {{"id", "0123456789abcdef0123456789abcdef"}, {"address", "ws://127.0.0.1:1"}, {"snapshot", "AAAA"}},
                    "the business `0123456789abcdef0123456789abcdef` is not open in this window: open it first"},
        RefusedCase{"sync_join", {{"code", "K7QF-2MXP-9D4A"}}, refused("address", "sync_join", "it is missing")},
        RefusedCase{"sync_join", {{"address", "ws://127.0.0.1:1"}}, refused("code", "sync_join", "it is missing")},
        RefusedCase{"sync_join", {{"address", "ws://127.0.0.1:1"}, {"code", "  "}}, refused("code", "sync_join", "it is blank")},
        RefusedCase{"sync_join", {{"address", "ws://127.0.0.1:1"}, {"code", kLongCode}},
                    refused("code", "sync_join", "it is longer than 100 bytes")},
        RefusedCase{"sync_join", {{"address", "ws://10.0.0.7"}, {"code", "K7QF"}},
                    refused("address", "sync_join",
                            "the server address `ws://10.0.0.7` is not on this machine: a server elsewhere is reached "
                            "over wss://, which is encrypted")},
        RefusedCase{"sync_push", {{"id", "ID"}}, refused("pushes", "sync_push", "it is missing")},
        RefusedCase{"sync_push", {{"id", "ID"}, {"pushes", "x"}}, refused("pushes", "sync_push", "expected a list, got string")},
        RefusedCase{"sync_push", {{"id", "ID"}, {"pushes", json::array({1})}},
                    refused("pushes", "sync_push", "push 0 is not an object of `cid`, `action` and `at`")},
        RefusedCase{"sync_push", {{"id", "ID"}, {"pushes", json::array({{{"action", json::object()}, {"at", 1}}})}},
                    refused("pushes", "sync_push", "push 0 has no whole number `cid`")},
        RefusedCase{"sync_push", {{"id", "ID"}, {"pushes", json::array({{{"cid", 1}, {"action", "ADD"}, {"at", 1}}})}},
                    refused("pushes", "sync_push", "push 0 has no object `action`")},
        RefusedCase{"sync_push", {{"id", "ID"}, {"pushes", json::array({{{"cid", 1}, {"action", json::object()}}})}},
                    refused("pushes", "sync_push", "push 0 has no whole milliseconds `at`")},
        RefusedCase{"sync_push", {{"id", "ID"}, {"pushes", json::array({{{"cid", 0}, {"action", json::object()}, {"at", 1}}})}},
                    refused("pushes", "sync_push", "push 0 has cid 0, which was sent already: the next is 1")},
        RefusedCase{"sync_push",
                    {{"id", "ID"},
                     {"pushes", json::array({{{"cid", 2}, {"action", json::object()}, {"at", 1}},
                                             {{"cid", 2}, {"action", json::object()}, {"at", 1}}})}},
                    refused("pushes", "sync_push", "push 1 has cid 2, which was sent already: the next is 3")},
        RefusedCase{"sync_push",
                    {{"id", "ID"}, {"pushes", json::array({{{"cid", 1}, {"action", {{"note", kOneMegabyte}}}, {"at", 1}}})}},
                    refused("pushes", "sync_push", "push 0 is larger than the 1 MB a server takes in one action")},
        RefusedCase{"sync_next", json::object(), refused("id", "sync_next", "it is missing")},
        RefusedCase{"sync_next", {{"id", 5}}, refused("id", "sync_next", "expected text, got number")},
        RefusedCase{"sync_snapshot", {{"id", "ID"}, {"snapshot", "AAAA"}}, refused("seq", "sync_snapshot", "it is missing")},
        RefusedCase{"sync_snapshot", {{"id", "ID"}, {"seq", -1}, {"snapshot", "AAAA"}},
                    refused("seq", "sync_snapshot", "expected a whole number from 0, got -1")},
        RefusedCase{"sync_snapshot", {{"id", "ID"}, {"seq", "0"}, {"snapshot", "AAAA"}},
                    refused("seq", "sync_snapshot", "expected a whole number from 0, got string")},
        RefusedCase{"sync_snapshot", {{"id", "ID"}, {"seq", 0}}, refused("snapshot", "sync_snapshot", "it is missing")},
        RefusedCase{"sync_snapshot", {{"id", "ID"}, {"seq", 9}, {"snapshot", "AAAA"}},
                    "the snapshot is of action 9, and the newest kept is action 0"},
        RefusedCase{"sync_invite", {{"id", "ID"}}, refused("person", "sync_invite", "it is missing")},
        RefusedCase{"sync_invite", {{"id", "ID"}, {"person", ""}}, refused("person", "sync_invite", "it is blank")},
        RefusedCase{"sync_invite", {{"id", "ID"}, {"person", "m\n2"}}, refused("person", "sync_invite", "it holds a control character")},
        RefusedCase{"sync_invite", {{"id", "ID"}, {"person", kLongPerson}}, refused("person", "sync_invite", "it is longer than 200 bytes")},
        RefusedCase{"sync_revoke", {{"id", "ID"}}, refused("person", "sync_revoke", "it is missing")},
        RefusedCase{"sync_revoke", {{"id", "../ID"}, {"person", "m2"}}, refused("id", "sync_revoke", "not a business id")}));

TEST_F(Sync, CommandsOnABusinessNotConnectedSaySo) {
    const auto id = open_business();
    for (const char* command : {"sync_push", "sync_next", "sync_snapshot", "sync_invite", "sync_revoke"}) {
        // One set of arguments with what all five commands ask for, so no call ends at a missing
        // argument and the answer is about the connection.
        const Reply reply = host->run(command, {{"id", id}, {"pushes", json::array()}, {"seq", 0}, {"snapshot", "AAAA"}, {"person", "m2"}});
        EXPECT_EQ(reply.value, "the business is not connected to a sync server") << command;
    }
    // The window now holds the demo, so the kept business can no longer be connected, and the
    // server must not have heard from the host at all.
    host->value("keep_opened_demo", {{"name", "kulfi"}});
    EXPECT_EQ(host->run("sync_connect", {{"id", id}, {"address", server.address()}, {"snapshot", "AAAA"}}).value,
              "the business `" + id + "` is not open in this window: open it first");
    EXPECT_TRUE(server.peers.empty());
}

TEST_F(Sync, AConnectTheServerRefusesLeavesTheBusinessAsItWas) {
    // The refusal is a close in reply to the create, before a session has been given, so the file
    // and the credential store must both be as they were.
    server.script = [](ScriptedServer::Peer& peer, const json&) {
        ScriptedServer::refuse(peer, 4400, "The snapshot could not be read.");
    };
    const auto id = open_business();
    const auto bytes = file_bytes(path_of(id));
    const Reply reply = host->run("sync_connect", {{"id", id}, {"address", server.address()},
                                                   {"snapshot", encode_base64(handed_snapshot(id))}});
    EXPECT_EQ(reply.value, "the business could not be connected to the server: The snapshot could not be read.");
    EXPECT_EQ(file_bytes(path_of(id)), bytes);
    EXPECT_TRUE(host->credentials.entries.empty());
    EXPECT_FALSE(reopen(id).contains("sync"));
}

TEST_F(Sync, ASessionTheCredentialStoreCannotKeepLeavesTheBusinessUnconnected) {
    serve_owner(server);
    const auto id = open_business();
    // The session arrives in the server's answer, so the server has created the business when the
    // store fails. Without a stored session the business could not say hello later, so it must
    // stay unconnected; the store's own words end the message.
    host->credentials.failure = StoreAnswer{StoreStatus::no_storage, "the keyring is locked"};
    const Reply reply = host->run("sync_connect", {{"id", id}, {"address", server.address()},
                                                   {"snapshot", encode_base64(handed_snapshot(id))}});
    EXPECT_EQ(reply.value, "the business could not be connected: its session could not be kept: the credential store "
                           "failed: the keyring is locked");
    EXPECT_FALSE(reopen(id).contains("sync"));
}

}  // namespace
}  // namespace ondaro
