#pragma once

// The case every sync test starts from: a host over a scratch data folder and a scripted
// server, with the frames such a server sends and the businesses the page would open.
#include "kept/sqlite.h"
#include "sync_test_support.h"

#include <fstream>
#include <iterator>

namespace ondaro {

inline constexpr const char* kServerBusiness = "5f0c3a9e1b2d4c6f8a7e9d0b1c2a3f4e";
inline constexpr const char* kSession = "c2Vzc2lvbi10aGF0LW11c3Qtc3RheS1zZWNyZXQtMDEyMzQ1";
inline constexpr const char* kDataset = R"({"business":{"name":"Matka Kulfi"},"orders":[]})";

// A snapshot as the core writes one: the state's length in four bytes, the state, the dataset.
inline std::string snapshot_of(const std::string& state, const std::string& dataset = kDataset) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((state.size() >> (8 * i)) & 0xff);
    return bytes + state + dataset;
}

inline std::string file_bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline json welcome(std::int64_t seq, std::int64_t device = 1, const char* person = "owner") {
    return {{"type", "welcome"}, {"business", kServerBusiness}, {"name", "Matka Kulfi"}, {"city", "Pune"},
            {"device", device}, {"person", person}, {"seq", seq}};
}

inline json applied(std::int64_t seq, std::int64_t device, std::int64_t cid, const char* by = "owner") {
    return {{"type", "applied"}, {"seq", seq}, {"by", by}, {"device", device}, {"cid", cid},
            {"at", 1'700'000'000'000 + seq}, {"action", {{"type", "ADD_NOTE"}, {"n", seq}}}};
}

inline json push(std::int64_t cid) {
    return {{"cid", cid}, {"action", {{"type", "CREATE_ORDER"}, {"id", "o" + std::to_string(cid)}}}, {"at", 1'700'000'000'000 + cid}, {"seq", cid - 1}};
}

// A server that makes the business and welcomes its owner back at the seq it holds.
inline void serve_owner(ScriptedServer& server, std::int64_t seq = 0) {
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
        const auto id = host->value("keep_create", {{"name", "Matka Kulfi"}, {"city", "Pune"},
                                                    {"snapshot", encode_base64(snapshot_of("STATE-0"))}})["id"]
                            .get<std::string>();
        host->value("keep_open", {{"id", id}});
        return id;
    }
    // The snapshot the page was handed on opening it: naming the dataset the file keeps apart.
    // Handed over once per opening; kept here for the page's later saves.
    std::string handed_snapshot(const std::string& id) {
        if (auto answer = kept_snapshot_answer(kept_snapshot_path(id), host->businesses)) handed_[id] = answer->body;
        return handed_[id];
    }
    // A business connected to `server` and welcomed there.
    std::string connected_business() {
        serve_owner(server);
        const auto id = open_business();
        host->value("sync_connect",
                    {{"id", id}, {"address", server.address()}, {"snapshot", encode_base64(handed_snapshot(id))}});
        host->events_until(id, "connection", "connected");
        return id;
    }
    std::string path_of(const std::string& id) const { return scratch / ("data/" + id + ".ondaro"); }
    void restart() {
        host.reset();
        host = std::make_unique<SyncHost>(folder);
    }
    json reopen(const std::string& id) {
        restart();
        return host->value("keep_open", {{"id", id}});
    }

    std::map<std::string, std::string> handed_;
    ScratchFolder scratch;
    std::string folder = scratch / "data";
    ScriptedServer server;
    std::unique_ptr<SyncHost> host = std::make_unique<SyncHost>(folder);
};

}  // namespace ondaro
