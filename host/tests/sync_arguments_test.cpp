/*
 * Checks that sync commands refuse bad calls with an exact message and no side effect. Each row of
 * the table at the end holds a command, its arguments and the error expected; the one test body
 * connects a business afresh for each row, runs the command and compares the reply. It then
 * compares the business's file, the server's connections and frames, and the stored sessions with
 * copies taken just before the call. Messages about one argument are built by refused(); those
 * about the business's state are written out.
 */
#include "sync_fixture.h"

namespace ondaro {
namespace {

// One refused call. error is compared with the whole reply, so a changed word in a host message
// breaks its row here.
struct RefusedCase {
    const char* command;
    json args;  // "ID" stands for the connected business's id
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusedCase. The arguments are cut to 100 characters because one row carries a note of a
// megabyte.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.command << " " << c.args.dump().substr(0, 100); }

// For example, refused("id", "sync_next", "it is missing") gives: invalid argument `id` for
// command `sync_next`: it is missing.
std::string refused(const char* argument, const char* command, const std::string& problem) {
    return std::string("invalid argument `") + argument + "` for command `" + command + "`: " + problem;
}

// The rows are written before a business exists, so its id is filled in here. args is a copy and
// the row itself stays as it was. Only a value of exactly "ID" is replaced: "../ID", the number 5
// and a missing id go to the host unchanged, since those rows are about a bad id.
json with_id(json args, const std::string& id) {
    if (args.contains("id") && args["id"] == "ID") args["id"] = id;
    return args;
}

// GoogleTest builds a new Sync for each row, so each case meets a business connected a moment ago,
// with no action kept and 1 as its next cid.
class RefusedSyncArguments : public Sync, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSyncArguments, SayWhichArgumentIsWrongAndChangeNothing) {
    const auto& c = GetParam();
    const auto id = connected_business();
    // The state to compare with is taken after connecting, since connecting itself stores a
    // session and changes the file. Peer 1 is the connection that said hello; peer 0 carried the
    // create.
    const auto bytes = file_bytes(path_of(id));
    const auto peers = server.peers.size();
    const auto frames = server.peer(1).frames.size();
    const auto sessions = host->credentials.entries;

    const Reply reply = host->run(c.command, with_id(c.args, id));
    EXPECT_FALSE(reply.ok) << reply.value.dump();
    EXPECT_EQ(reply.value, c.error);
    // A connection or frame sent by mistake would need a moment to reach the server; without this
    // wait the counts below could be compared too early.
    spin_for(std::chrono::milliseconds(20));
    EXPECT_EQ(file_bytes(path_of(id)), bytes) << "a refused call changed the business's file";
    EXPECT_EQ(server.peers.size(), peers) << "a refused call connected to a server";
    EXPECT_EQ(server.peer(1).frames.size(), frames) << "a refused call sent a frame";
    EXPECT_EQ(host->credentials.entries, sessions);
}

// Each is just too long: the note makes its action larger than 1 MB once the JSON around it
// counts, the code is one byte over 100 and the person one over 200.
const std::string kOneMegabyte(1 << 20, 'x');
const std::string kLongCode(101, 'K');
const std::string kLongPerson(201, 'm');

// The row with snapshot "{{" is told about base64 although the business is connected already, so
// arguments are checked before that state is. In sync_push a cid may skip ahead but not repeat:
// with 1 as the next, cid 2 is taken and raises the next to 3, so the second cid 2 fails as push
// 1. Push 0 was fine, yet the file must stay the same, so a list with one bad push keeps none of
// them. A missing seq and a seq of -2 give the same message.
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
                    refused("pushes", "sync_push", "push 0 is not an object of `cid`, `action`, `at` and `seq`")},
        RefusedCase{"sync_push", {{"id", "ID"}, {"pushes", json::array({{{"action", json::object()}, {"at", 1}, {"seq", 0}}})}},
                    refused("pushes", "sync_push", "push 0 has no whole number `cid`")},
        RefusedCase{"sync_push", {{"id", "ID"}, {"pushes", json::array({{{"cid", 1}, {"action", "ADD"}, {"at", 1}, {"seq", 0}}})}},
                    refused("pushes", "sync_push", "push 0 has no object `action`")},
        RefusedCase{"sync_push", {{"id", "ID"}, {"pushes", json::array({{{"cid", 1}, {"action", json::object()}}})}},
                    refused("pushes", "sync_push", "push 0 has no whole milliseconds `at`")},
        RefusedCase{"sync_push", {{"id", "ID"}, {"pushes", json::array({{{"cid", 1}, {"action", json::object()}, {"at", 1}}})}},
                    refused("pushes", "sync_push", "push 0 has no whole number `seq` from 0")},
        RefusedCase{"sync_push",
                    {{"id", "ID"}, {"pushes", json::array({{{"cid", 1}, {"action", json::object()}, {"at", 1}, {"seq", -2}}})}},
                    refused("pushes", "sync_push", "push 0 has no whole number `seq` from 0")},
        RefusedCase{"sync_push", {{"id", "ID"}, {"pushes", json::array({{{"cid", 0}, {"action", json::object()}, {"at", 1}, {"seq", 0}}})}},
                    refused("pushes", "sync_push", "push 0 has cid 0, which was sent already: the next is 1")},
        RefusedCase{"sync_push",
                    {{"id", "ID"},
                     {"pushes", json::array({{{"cid", 2}, {"action", json::object()}, {"at", 1}, {"seq", 0}},
                                             {{"cid", 2}, {"action", json::object()}, {"at", 1}, {"seq", 0}}})}},
                    refused("pushes", "sync_push", "push 1 has cid 2, which was sent already: the next is 3")},
        RefusedCase{"sync_push",
                    {{"id", "ID"}, {"pushes", json::array({{{"cid", 1}, {"action", {{"note", kOneMegabyte}}}, {"at", 1}, {"seq", 0}}})}},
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

}  // namespace
}  // namespace ondaro
