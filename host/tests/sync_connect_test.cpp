#include "sync_fixture.h"

namespace ondaro {
namespace {

TEST_F(Sync, ConnectUploadsTheWholeBusinessKeepsTheSessionApartAndStartsOverFromTheSnapshot) {
    serve_owner(server);
    const auto id = open_business();
    host->value("keep_append", {{"id", id}, {"entries", json::array({R"({"action":{"type":"A"},"at":1})"})}});
    const auto handed = handed_snapshot(id);
    ASSERT_EQ(handed.find(kDataset), std::string::npos) << "the page is handed the dataset's name, not the dataset";

    const auto answer = host->value("sync_connect", {{"id", id}, {"address", server.address() + "/"},
                                                     {"snapshot", encode_base64(handed)}});
    EXPECT_EQ(answer, (json{{"business", kServerBusiness}, {"person", "owner"}, {"device", 1}, {"seq", 0}}));
    const auto& create = server.peer(0).frames.at(0);
    EXPECT_EQ(create["type"], "create");
    EXPECT_EQ(decode_base64(create["snapshot"].get<std::string>()), handed);
    EXPECT_EQ(create["dataset"], kDataset) << "the server must get the dataset the page's snapshot only names";
    EXPECT_EQ(host->credentials.session(id), kSession);

    ASSERT_TRUE(server.wait_for_frames(1, 1)) << "the business did not connect after it was created";
    EXPECT_EQ(server.peer(1).frames[0],
              (json{{"type", "hello"}, {"business", kServerBusiness}, {"session", kSession}, {"seq", 0}}));
    const auto events = host->events_until(id, "connection", "connected");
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
    EXPECT_EQ(opened["count"], 7);
    EXPECT_EQ(opened["sync"]["person"], "m2");
    EXPECT_EQ(opened["sync"]["device"], 3);
    EXPECT_EQ(opened["sync"]["seq"], 7);
    const auto handed = handed_snapshot(id);
    EXPECT_EQ(handed.substr(0, 4 + 10), served.substr(0, 4 + 10));
    EXPECT_EQ(handed.find(kDataset), std::string::npos) << "the joined business keeps its dataset apart";
    ASSERT_TRUE(server.wait_for_frames(1, 1)) << "the joined business did not connect once opened";
    EXPECT_EQ(server.peer(1).frames[0]["seq"], 7);
}

TEST_F(Sync, AJoinTheServerRefusesSaysWhyAndKeepsNothing) {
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
    host->credentials.failure = StoreAnswer{StoreStatus::timed_out, ""};
    const Reply reply = host->run("sync_join", {{"address", server.address()}, {"code", "K7QF-2MXP-9D4A"}});
    EXPECT_EQ(reply.value, "the business could not be joined: its session could not be kept: the credential store did not answer");
    EXPECT_EQ(host->value("keep_list", json::object()), json::array());
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the joined business's file was left behind";
}

TEST_F(Sync, AServerThatNeverAnswersAJoinIsGivenUpOnAndOneQuestionIsAskedAtATime) {
    const auto first = host->start("sync_join", {{"address", server.address()}, {"code", "K7QF-2MXP-9D4A"}});
    ASSERT_TRUE(server.wait_for_frames(0, 1));
    EXPECT_EQ(host->run("sync_join", {{"address", server.address()}, {"code", "K7QF-2MXP-9D4B"}}).value,
              "the host is waiting for a server's answer already: try again once it has come");
    EXPECT_FALSE(first->has_value());
    ASSERT_EQ(host->timers.pending(), std::vector<std::chrono::milliseconds>{std::chrono::seconds(60)});
    ASSERT_TRUE(host->timers.fire(std::chrono::minutes(2)));
    ASSERT_TRUE(first->has_value());
    EXPECT_EQ((*first)->value, "the business could not be joined: the server did not answer in time");
    ASSERT_TRUE(spin_until([&] { return server.peer(0).closed; }));
    EXPECT_EQ(host->value("keep_list", json::object()), json::array());
}

TEST_F(Sync, FramesLargerThanWebSocketsUsuallyTakeArriveWhole) {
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
    EXPECT_EQ(handed_snapshot(id).size(), 4 + big.size() + 1 + 32);
}

TEST_F(Sync, CommandsOnABusinessNotConnectedSaySo) {
    const auto id = open_business();
    for (const char* command : {"sync_push", "sync_next", "sync_snapshot", "sync_invite", "sync_revoke"}) {
        const Reply reply = host->run(command, {{"id", id}, {"pushes", json::array()}, {"seq", 0}, {"snapshot", "AAAA"}, {"person", "m2"}});
        EXPECT_EQ(reply.value, "the business is not connected to a sync server") << command;
    }
    host->value("keep_opened_demo", {{"name", "kulfi"}});
    EXPECT_EQ(host->run("sync_connect", {{"id", id}, {"address", server.address()}, {"snapshot", "AAAA"}}).value,
              "the business `" + id + "` is not open in this window: open it first");
    EXPECT_TRUE(server.peers.empty());
}

TEST_F(Sync, AConnectTheServerRefusesLeavesTheBusinessAsItWas) {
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
    host->credentials.failure = StoreAnswer{StoreStatus::no_storage, "the keyring is locked"};
    const Reply reply = host->run("sync_connect", {{"id", id}, {"address", server.address()},
                                                   {"snapshot", encode_base64(handed_snapshot(id))}});
    EXPECT_EQ(reply.value, "the business could not be connected: its session could not be kept: the credential store "
                           "failed: the keyring is locked");
    EXPECT_FALSE(reopen(id).contains("sync"));
}

}  // namespace
}  // namespace ondaro
