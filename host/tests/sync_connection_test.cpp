/*
 * Drives the host's sync connection end to end: commands go in as the page would send them, a
 * scripted server records frames and answers, and the checks read the events, the outbox, the
 * timers and the file on disk. Connecting takes two connections, so peer 0 saw the create and peer
 * 1 carries the hello and whatever follows it. Nothing moves unless the main loop spins, which the
 * wait helpers do, and no reconnect happens until a test fires the scripted timer. A dropped
 * connection therefore stays offline for as long as a test needs. Reopening restarts the host over
 * the same folder, so what it then reports was read back from disk.
 */
#include "sync_fixture.h"
#include "kept/business_schema.h"

namespace ondaro {
namespace {

TEST_F(Sync, AfterADroppedConnectionItSaysHelloAgainAndResendsTheOutboxInCidOrderAfterABackoff) {
    const auto id = connected_business();
    EXPECT_EQ(host->value("sync_push", {{"id", id}, {"pushes", json::array({push(1), push(2)})}}),
              (json{{"waiting", 2}}));
    // Three frames are the hello and the two pushes. Cutting before they arrive would leave it
    // open whether the later frames are a resend or a first send.
    ASSERT_TRUE(server.wait_for_frames(1, 3));
    // Frame 0 is the hello, so the first push is frame 1. Its `seq` is 0 because push(cid) is
    // built with cid - 1, and the `at` the page gave is not part of the frame.
    EXPECT_EQ(server.peer(1).frames[1], (json{{"type", "push"}, {"cid", 1}, {"seq", 0}, {"action", push(1)["action"]}}));

    ScriptedServer::cut(server.peer(1));
    host->events_until(id, "connection", "offline");
    ASSERT_EQ(host->timers.pending().size(), 1u);
    const auto first = host->timers.pending()[0];
    // The first wait has a ceiling of 500 ms and jitter takes off at most half, which gives 250 to
    // 500.
    EXPECT_GE(first.count(), 250);
    EXPECT_LE(first.count(), 500);

    // Offline, actions still go to the outbox; the next attempt finds no server and waits longer.
    EXPECT_EQ(host->value("sync_push", {{"id", id}, {"pushes", json::array({push(3)})}}), (json{{"waiting", 3}}));
    // The attempt does connect, as peer 2, and is cut on its first frame. With no welcome in
    // between, the backoff keeps growing instead of starting again.
    server.script = [](ScriptedServer::Peer& peer, const json&) { ScriptedServer::cut(peer); };
    ASSERT_TRUE(host->timers.fire());
    // Firing only begins the attempt. The connect, the hello and the cut run in the main loop, and
    // the next timer is set once the host has noticed the loss.
    ASSERT_TRUE(spin_until([&] { return host->timers.pending().size() == 1; }));
    const auto second = host->timers.pending()[0];
    EXPECT_GE(second.count(), 500);
    EXPECT_LE(second.count(), 1000);

    serve_owner(server);
    ASSERT_TRUE(host->timers.fire());
    // Peer 2 was the attempt that was cut, so this one is peer 3. Four frames are the hello and
    // the three pushes, including the one made while offline.
    ASSERT_TRUE(server.wait_for_frames(3, 4));
    const auto& resent = server.peer(3).frames;
    EXPECT_EQ(resent[0]["type"], "hello");
    // The hello holds index 0, so a push's cid equals its index when the order is right and
    // nothing is sent twice.
    for (int cid = 1; cid <= 3; ++cid) EXPECT_EQ(resent[cid]["cid"], cid) << "the outbox goes again in cid order";
    host->events_until(id, "connection", "connected");
}

TEST(Backoff, DoublesFromHalfASecondToThirtyWithJitterAndStartsAgainOnceWelcomed) {
    Backoff backoff;
    // The ceilings run 500, 1000, 2000, 4000, 8000, 16000 and then 30000, since 32000 is capped.
    // Twelve attempts reach the cap at the seventh and check that it holds.
    std::int64_t ceiling = 500;
    for (int attempt = 0; attempt < 12; ++attempt) {
        const auto wait = backoff.next().count();
        EXPECT_GE(wait, ceiling / 2) << "attempt " << attempt;
        EXPECT_LE(wait, ceiling) << "attempt " << attempt;
        ceiling = std::min<std::int64_t>(ceiling * 2, 30'000);
    }
    backoff.reset();
    // Without the reset this wait would be at least 15000 ms, half of the capped ceiling, so 500
    // can only come from starting again.
    EXPECT_LE(backoff.next().count(), 500);
}

TEST_F(Sync, AnAppliedActionIsInTheJournalAndOutOfTheOutboxBeforeThePageHearsOfIt) {
    const auto id = connected_business();
    host->value("sync_push", {{"id", id}, {"pushes", json::array({push(1), push(2)})}});
    ASSERT_TRUE(server.wait_for_frames(1, 3));
    ScriptedServer::send(server.peer(1), applied(1, 1, 1));
    // Device 4 is another device; the welcome named this one device 1. Its cid 9 counts in that
    // device's own numbering and must not touch this outbox.
    ScriptedServer::send(server.peer(1), applied(2, 4, 9, "m1"));
    // The link's seq is watched directly and sync_next is not called, so the page has not been
    // told of these actions when the host is restarted.
    ASSERT_TRUE(spin_until([&] { return host->businesses.link(id)->seq == 2; }));

    // The window closes before the page has heard of either: both are kept all the same.
    const auto opened = reopen(id);
    // The count is the seq the snapshot stands at plus the journal entries after it, here 0 + 2.
    EXPECT_EQ(opened["count"], 2);
    ASSERT_EQ(opened["journal"].size(), 2u);
    // Journal entries are handed over as JSON text, so they are parsed before comparing. The
    // device and the cid are left out of what is kept, and `at` is the server's time,
    // 1'700'000'000'000 + 1.
    EXPECT_EQ(json::parse(opened["journal"][0].get<std::string>()),
              (json{{"action", applied(1, 1, 1)["action"]}, {"at", 1'700'000'000'001}, {"by", "owner"}, {"seq", 1}}));
    EXPECT_EQ(json::parse(opened["journal"][1].get<std::string>())["by"], "m1");
    EXPECT_EQ(opened["sync"]["pending"], json::array({push(2)})) << "only the device's own confirmed push leaves";
    EXPECT_EQ(opened["sync"]["seq"], 2);
    // The highest cid this device used is 2, so the next is 3. The other device's cid 9 does not
    // move it.
    EXPECT_EQ(opened["sync"]["nextCid"], 3);
}

// The journal entry and the push leaving the outbox are one transaction: a failure between
// them (here the outbox refuses the delete) keeps neither, the page hears nothing, and the
// action comes again after the next hello.
TEST_F(Sync, AnActionConfirmedIsKeptWithItsPushGoneOrNotAtAll) {
    const auto id = connected_business();
    host->value("sync_push", {{"id", id}, {"pushes", json::array({push(1)})}});
    ASSERT_TRUE(server.wait_for_frames(1, 2));
    // Opens its own read-only connection for each count, so it sees what the host has committed
    // and not what a transaction still holds.
    const auto count = [&](const char* table) {
        Database db(path_of(id), SQLITE_OPEN_READONLY);
        return db.prepare(std::string("SELECT count(*) FROM ") + table).single_integer();
    };
    {
        Database db(path_of(id), SQLITE_OPEN_READWRITE);
        // RAISE(ABORT) makes the delete fail with an error inside the host's transaction, after
        // which the host has to roll back the journal insert too.
        db.execute("CREATE TRIGGER cut_short BEFORE DELETE ON outbox BEGIN SELECT RAISE(ABORT, 'the disk gave out'); END");
    }
    ScriptedServer::send(server.peer(1), applied(1, 1, 1));
    // The failed write ends the connection, so the offline event marks the point by which an
    // `applied` event would have been told.
    const auto events = host->events_until(id, "connection", "offline");
    for (const auto& event : events) EXPECT_NE(event["type"], "applied") << events.dump();
    EXPECT_EQ(count("journal"), 0) << "the action was kept while its push stayed in the outbox";
    EXPECT_EQ(count("outbox"), 1);

    {
        Database db(path_of(id), SQLITE_OPEN_READWRITE);
        db.execute("DROP TRIGGER cut_short");
    }
    // The host still stands at seq 0, so a welcome at seq 1 followed by action 1 is the server
    // catching it up. The resent push gets no answer from this script.
    server.script = [](ScriptedServer::Peer& peer, const json& frame) {
        if (frame["type"] == "hello") {
            ScriptedServer::send(peer, welcome(1));
            ScriptedServer::send(peer, applied(1, 1, 1));
        }
    };
    ASSERT_TRUE(host->timers.fire());
    host->events_until(id, "applied");
    // Read straight after the event with no further waiting, which holds because the action is
    // committed before the page is told.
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
        // Own actions are every tenth: seq 10 confirms cid 1 and seq 300 confirms cid 30. The
        // others come from device 2 with cid equal to seq, so seq 7 carries cid 7 while this
        // device's own cid 7 waits until seq 70. Matching on cid alone would remove the wrong
        // push.
        const bool own = seq % 10 == 0;
        ScriptedServer::send(server.peer(1), own ? applied(seq, 1, seq / 10) : applied(seq, 2, seq, "m1"));
    }
    ScriptedServer::send(server.peer(1), {{"type", "refused"}, {"cid", 30}});
    // The refusal is the end marker, sent after the 300 actions on the same connection.
    // events_until gives up after 20 polls, so one sync_next has to carry many events at once.
    const auto events = host->events_until(id, "refused");
    std::vector<std::int64_t> told;
    for (const auto& event : events) {
        if (event["type"] == "applied") told.push_back(event["seq"]);
    }
    ASSERT_EQ(told.size(), 300u);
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
    // The host stands at seq 0 and accepts only seq 1 next. Keeping 2 would leave a hole in the
    // journal, so the connection is dropped and a new hello asks from the seq still held.
    ScriptedServer::send(server.peer(1), applied(2, 1, 1));  // seq 1 never came
    const auto events = host->events_until(id, "connection", "offline");
    for (const auto& event : events) EXPECT_NE(event["type"], "applied") << events.dump();
    EXPECT_EQ(host->businesses.link(id)->seq, 0);
    // The frame named this device and cid 1, yet the push stays, because the confirmation was not
    // kept. It goes out again after the next hello.
    EXPECT_EQ(host->businesses.outbox(id).size(), 1u);
    EXPECT_EQ(host->timers.pending().size(), 1u);
}

TEST_F(Sync, AResentAppliedActionIsKeptOnceAndToldOnce) {
    const auto id = connected_business();
    ScriptedServer::send(server.peer(1), applied(1, 2, 5, "m1"));
    // A seq already held is passed over without ending the connection, unlike a gap: the `revoked`
    // frame sent next on the same connection still arrives.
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
    const json refused{{"type", "refused"}, {"cid", 1}, {"text", "“#12” was cancelled by the owner first."}};
    ScriptedServer::send(server.peer(1), refused);
    const auto events = host->events_until(id, "refused");
    EXPECT_EQ(events.back(), refused) << "the frame reaches the page as the server sent it";
    // Only the refused cid leaves the outbox; push 2 is still undecided and must survive the
    // restart.
    EXPECT_EQ(reopen(id)["sync"]["pending"], json::array({push(2)}));
}

TEST_F(Sync, AWelcomeWithASnapshotStartsTheBusinessOverAndKeepsWhatTheServerHasNotDecided) {
    const auto id = connected_business();
    ScriptedServer::send(server.peer(1), applied(1, 2, 1, "m1"));
    host->value("sync_push", {{"id", id}, {"pushes", json::array({push(1), push(2)})}});
    // The journal must hold action 1 before the cut, so that its absence later shows the snapshot
    // replaced it.
    ASSERT_TRUE(spin_until([&] { return host->businesses.link(id)->seq == 1; }));
    ScriptedServer::cut(server.peer(1));
    host->events_until(id, "connection", "offline");

    server.script = [](ScriptedServer::Peer& peer, const json& frame) {
        if (frame["type"] != "hello") return;
        auto answer = welcome(40);
        answer["snapshot"] = encode_base64(snapshot_of("STATE-AT-40"));
        // The server has decided this device's pushes up to cid 1, so that one is dropped from the
        // outbox as part of the snapshot and cid 2 is kept to be sent again.
        answer["decided"] = 1;
        answer["session"] = "a-session-the-page-must-never-see";
        ScriptedServer::send(peer, answer);
    };
    ASSERT_TRUE(host->timers.fire());
    const auto events = host->events_until(id, "welcome");
    EXPECT_EQ(events.back()["seq"], 40);
    EXPECT_EQ(events.back()["decided"], 1);
    EXPECT_FALSE(events.back().contains("session"));
    const auto opened = reopen(id);
    // The snapshot stands at seq 40 and no journal entry follows it, so the count is 40 + 0. The
    // old entry at seq 1 is gone.
    EXPECT_EQ(opened["count"], 40);
    EXPECT_EQ(opened["journal"], json::array());
    EXPECT_EQ(opened["sync"]["pending"], json::array({push(2)})) << "cid 1 is in the server's snapshot";
    // A snapshot begins with the state's length in four bytes, so the state starts at offset 4,
    // and "STATE-AT-40" is 11 characters long.
    EXPECT_EQ(handed_snapshot(id).substr(4, 11), "STATE-AT-40");
}

// One way the server ends a session for good: the close code, whether the device must forget its
// session, and the words sent in the error frame before the close.
struct EndingCase {
    int code;
    bool session_erased;
    std::string reason;
};

class SessionEnding : public Sync, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(SessionEnding, StopsReconnectingAndSaysSignedOut) {
    const auto& c = GetParam();
    const auto id = connected_business();
    ScriptedServer::refuse(server.peer(1), c.code, c.reason);
    const auto events = host->events_until(id, "connection", "offline");
    // The reason comes from the error frame that precedes the close; the host puts "Signed out: "
    // before it.
    EXPECT_EQ(events.back(), (json{{"type", "connection"}, {"state", "offline"}, {"reason", "Signed out: " + c.reason}}));
    EXPECT_TRUE(host->timers.pending().empty()) << "a session the server ended is not tried again";
    EXPECT_EQ(host->credentials.session(id).has_value(), !c.session_erased);
    // Gives a reconnect made without a timer the time to show up. The two peers are the create and
    // the hello connection from the setup.
    spin_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.peers.size(), 2u);
    // Opened again, a business whose session was erased stays signed out without connecting.
    reopen(id);
    // Only an erased session is checked further. With 4403 and 4409 the session is still stored,
    // so opening again is not bound to end signed out.
    if (c.session_erased) {
        EXPECT_EQ(host->events(id).back()["reason"], "Signed out: this device holds no session for the business");
        spin_for(std::chrono::milliseconds(100));
        EXPECT_EQ(server.peers.size(), 2u);
    }
}

// Of these codes only 4401 erases the session, since the device itself was signed out. The other
// two stop the retries but leave the session in the store.
INSTANTIATE_TEST_SUITE_P(
    ServerCloses, SessionEnding,
    ::testing::Values(EndingCase{4401, true, "The owner signed this device out."},
                      EndingCase{4403, false, "A member may not invite people."},
                      EndingCase{4409, false, "This device connected again."}));

TEST_F(Sync, AnyOtherCloseIsTriedAgain) {
    // None of these is one of the three ending codes. Each round connects a new business, so the
    // newest peer is the one to close.
    for (const int code : {1011, 4400, 1009}) {
        const auto id = connected_business();
        ScriptedServer::refuse(server.peers.back().operator*(), code, "The server failed.");
        host->events_until(id, "connection", "offline");
        EXPECT_EQ(host->timers.pending().size(), 1u) << code;
        // The pending retry belongs to the business being left. If it stayed, it would reconnect a
        // business that is no longer open, and the next round would count two timers.
        host->value("keep_opened_demo", {{"name", "kulfi"}});
        EXPECT_TRUE(host->timers.pending().empty()) << "opening another business stops the connection";
        serve_owner(server);
    }
}

TEST_F(Sync, InviteAndRevokeAnswerWithTheServersWords) {
    const auto id = connected_business();
    // Replaced only after connecting, since the create and the hello need the owner's script
    // first.
    server.script = [](ScriptedServer::Peer& peer, const json& frame) {
        if (frame["type"] == "invite") {
            ScriptedServer::send(peer, {{"type", "invited"}, {"person", frame["person"]}, {"code", "K7QF-2MXP-9D4A"},
                                        {"expires", 1'700'604'800'000}});
        } else if (frame["type"] == "revoke") {
            ScriptedServer::send(peer, {{"type", "revoked"}, {"person", frame["person"]}});
        }
    };
    // The answer carries only the code and the expiry; the frame's type and person are dropped. A
    // revoke has nothing to hand back and answers with an empty object.
    EXPECT_EQ(host->value("sync_invite", {{"id", id}, {"person", "m2"}}),
              (json{{"code", "K7QF-2MXP-9D4A"}, {"expires", 1'700'604'800'000}}));
    EXPECT_EQ(host->value("sync_revoke", {{"id", id}, {"person", "m2"}}), json::object());
    EXPECT_EQ(server.peer(1).frames.back(), (json{{"type", "revoke"}, {"person", "m2"}}));
}

TEST_F(Sync, AnInviteWaitingWhenTheConnectionDropsFails) {
    const auto id = connected_business();
    // Started without waiting for the answer, because this server's script ignores invites and the
    // call has to be pending when the connection is cut.
    const auto answer = host->start("sync_invite", {{"id", id}, {"person", "m2"}});
    ASSERT_TRUE(server.wait_for_frames(1, 2));
    ScriptedServer::cut(server.peer(1));
    ASSERT_TRUE(spin_until([&] { return answer->has_value(); }));
    EXPECT_FALSE((*answer)->ok);
    // rfind at position 0 tests for a prefix, so the message may say more after these words.
    EXPECT_EQ((*answer)->value.get<std::string>().rfind("the connection to the server was lost before it answered", 0), 0u);
    // The retry timer has not fired, so the business is still offline. The call fails at once
    // instead of being queued like a push.
    const Reply offline = host->run("sync_invite", {{"id", id}, {"person", "m2"}});
    EXPECT_EQ(offline.value, "the business is offline: this needs the connection to its server");
}

TEST_F(Sync, OneNextWaitsAtATimeAndIsAnsweredAsFailedWhenTheBusinessChanges) {
    const auto id = connected_business();
    const auto waiting = host->start("sync_next", {{"id", id}});
    EXPECT_FALSE(waiting->has_value()) << "with nothing new, sync_next waits";
    // The second call is turned away and the first stays in place: it is the one that receives the
    // event below.
    EXPECT_EQ(host->run("sync_next", {{"id", id}}).value, "a sync_next is waiting already: one at a time");
    ScriptedServer::send(server.peer(1), applied(1, 2, 1, "m1"));
    ASSERT_TRUE(spin_until([&] { return waiting->has_value(); }));
    EXPECT_EQ((*waiting)->value["events"][0]["type"], "applied");

    const auto next = host->start("sync_next", {{"id", id}});
    const auto other = host->value("keep_create", {{"name", "Tiffin"}, {"city", ""}, {"snapshot", encode_base64("{}")}});
    host->value("keep_open", {{"id", other["id"]}});
    // The waiting call is answered as part of the change of business. Left open, it would hang for
    // good, since its business gets no more events in this window.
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
    // The journal holds 1 to 3 and the snapshot covers up to 2, so only entry 3 remains and the
    // count stays 2 + 1 = 3. An action confirmed while the page was saving is not lost.
    EXPECT_EQ(host->value("sync_snapshot", {{"id", id}, {"seq", 2}, {"snapshot", encode_base64(handed)}}), json::object());
    const auto opened = reopen(id);
    EXPECT_EQ(opened["count"], 3);
    ASSERT_EQ(opened["journal"].size(), 1u);
    EXPECT_EQ(json::parse(opened["journal"][0].get<std::string>())["seq"], 3);
}

TEST_F(Sync, KeepAppendTakesNoActionsForAConnectedBusiness) {
    const auto id = connected_business();
    // A connected business gets its journal order from the server. An entry appended locally would
    // take a seq the server may give to another action.
    const Reply reply = host->run("keep_append", {{"id", id}, {"entries", json::array({R"({"action":{},"at":1})"})}});
    EXPECT_EQ(reply.value,
              "the actions were not kept: the business is connected to a sync server, which confirms its actions");
}

TEST_F(Sync, AMalformedServerFrameClosesTheConnectionAndTriesAgain) {
    const auto id = connected_business();
    // In turn: text that is not JSON, JSON that is not an object, a known type whose seq is a
    // string, and a type the host does not know.
    for (const char* frame : {"not json", "[1,2]", R"({"type":"applied","seq":"1"})", R"({"type":"hijack"})"}) {
        ScriptedServer::send_text(server.peers.back().operator*(), frame);
        host->events_until(id, "connection", "offline");
        EXPECT_EQ(host->timers.pending().size(), 1u) << frame;
        // Counted before firing, so the wait below sees the new connection and not one that was
        // already there.
        const auto peers = server.peers.size();
        ASSERT_TRUE(host->timers.fire());
        ASSERT_TRUE(server.wait_for_peers(peers + 1));
        host->events_until(id, "connection", "connected");
    }
    EXPECT_EQ(host->businesses.link(id)->seq, 0);
}

// Every place a session could be written down: the business's file and its WAL, the events
// the page hears, and whatever GLib and libsoup log.
// GLib takes a log writer once per process, so this one stays for the rest of the run.
TEST_F(Sync, TheSessionIsNeverInTheFileThePageOrTheLog) {
    // Static because GLib takes a plain function pointer, so the lambda cannot capture, and
    // because the writer outlives this test.
    static std::string logged;
    g_setenv("G_MESSAGES_DEBUG", "all", TRUE);
    g_log_set_writer_func(
        [](GLogLevelFlags, const GLogField* fields, gsize count, gpointer) {
            for (gsize i = 0; i < count; ++i) {
                // A negative length marks a field as NUL-terminated text. Fields with an explicit
                // length may be binary and are skipped.
                if (fields[i].length < 0) logged += static_cast<const char*>(fields[i].value);
            }
            return G_LOG_WRITER_HANDLED;
        },
        nullptr, nullptr);
    // Connects after the writer is in place, so the exchange that first delivers the session is
    // logged too.
    const auto id = connected_business();
    host->value("sync_push", {{"id", id}, {"pushes", json::array({push(1)})}});
    ScriptedServer::send(server.peer(1), applied(1, 1, 1));
    const auto events = host->events_until(id, "applied");
    ScriptedServer::cut(server.peer(1));
    host->events_until(id, "connection", "offline");
    host->timers.fire();
    ASSERT_TRUE(server.wait_for_frames(2, 1));
    g_unsetenv("G_MESSAGES_DEBUG");

    // Shows that the session was stored and used again after the cut; without this, the searches
    // below could pass because there was no session at all.
    EXPECT_EQ(server.peer(2).frames[0]["session"], kSession) << "the hello carries the session";
    // The host still has the file open, so recent writes may sit only in the WAL. A missing WAL
    // reads as empty bytes and passes.
    for (const std::string suffix : {"", "-wal"}) {
        const auto bytes = file_bytes(path_of(id) + suffix);
        EXPECT_EQ(bytes.find(kSession), std::string::npos) << "the session is in the file" << suffix;
    }
    EXPECT_EQ(events.dump().find(kSession), std::string::npos);
    EXPECT_EQ(logged.find(kSession), std::string::npos) << logged;
}

TEST_F(Sync, AFileOfVersionTwoUpgradesInPlaceAndStaysUnconnected) {
    const std::string path = scratch / "data/0123456789abcdef0123456789abcdef.ondaro";
    // SQLite creates a missing file but not a missing folder.
    std::filesystem::create_directories(folder);
    {
        Database db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // The first two schema steps give the file its version two shape. The third, which the
        // host must run on opening, is left out on purpose.
        db.execute(business_schema_steps()[0]);
        db.execute(business_schema_steps()[1]);
        db.execute("INSERT INTO business VALUES (1, 'Matka Kulfi', 'Pune', 1);"
                   "INSERT INTO snapshot VALUES (0, 'STATE');"
                   "INSERT INTO journal VALUES (1, '{\"action\":{\"type\":\"A\"},\"at\":1}');");
    }
    const auto opened = host->value("keep_open", {{"id", "0123456789abcdef0123456789abcdef"}});
    // The entry comes back as the same text, without a `seq` or `by` added by the upgrade.
    EXPECT_EQ(opened["journal"], json::array({R"({"action":{"type":"A"},"at":1})"}));
    EXPECT_FALSE(opened.contains("sync"));
    // Closes the host's hold on the file and opens a new one, so the checks below read what the
    // upgrade left on disk.
    restart();
    Database db(path, SQLITE_OPEN_READONLY);
    EXPECT_EQ(db.prepare("PRAGMA user_version").single_integer(), 3);
    // Both tables exist after the upgrade but are empty. With no link row the business counts as
    // unconnected, which is why the answer above has no `sync`.
    EXPECT_EQ(db.prepare("SELECT count(*) FROM link").single_integer(), 0);
    EXPECT_EQ(db.prepare("SELECT count(*) FROM outbox").single_integer(), 0);
}

}  // namespace
}  // namespace ondaro
