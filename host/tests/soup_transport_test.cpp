/*
 * Runs SoupTransport's client sockets against servers living in the same process and checks which
 * input ends a connection: a frame above the size limit, a certificate without a known authority,
 * a binary frame. Each test records what the socket's three handlers hear (opened, text, closed),
 * spins until the close arrives and then compares its code or reason. The recording locals are
 * captured by reference, so they are declared before the socket and outlive it.
 */
#include "sync_fixture.h"

namespace ondaro {
namespace {

TEST(SoupSockets, CloseOnAFrameLargerThanTheirLimit) {
    ScriptedServer server;
    SoupTransport transport;
    std::optional<int> code;
    std::vector<std::string> received;
    auto socket = transport.open(server.address() + "/sync", 64 << 10,
                                 SocketHandlers{[] {}, [&](std::string text) { received.push_back(text); },
                                                [&](int closed, std::string) { code = closed; }});
    ASSERT_TRUE(server.wait_for_peers(1));
    // The limit is 64 << 10 = 65536 bytes. This frame has 61440 letters and two quotes, 61442
    // bytes, and is delivered; the next has 71682 and is answered with 1009, the WebSocket code
    // for a message too big.
    ScriptedServer::send_text(server.peer(0), "\"" + std::string(60 << 10, 'a') + "\"");
    ScriptedServer::send_text(server.peer(0), "\"" + std::string(70 << 10, 'a') + "\"");
    ASSERT_TRUE(spin_until([&] { return code.has_value(); }));
    EXPECT_EQ(*code, 1009);
    EXPECT_EQ(received.size(), 1u);
}

// A server on this machine whose certificate no authority in the system's store signed:
// wss:// is checked even where ws:// would be allowed.
TEST(SoupSockets, RefuseAServerWhoseCertificateTheSystemDoesNotTrust) {
    ScratchFolder scratch;
    const std::string key = scratch / "key.pem", certificate = scratch / "certificate.pem";
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + certificate +
                             " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a certificate";
    GError* error = nullptr;
    GTlsCertificate* tls = g_tls_certificate_new_from_files(certificate.c_str(), key.c_str(), &error);
    ASSERT_NE(tls, nullptr) << (error ? error->message : "");
    SoupServer* server = soup_server_new("tls-certificate", tls, nullptr);
    g_object_unref(tls);
    bool reached = false;
    soup_server_add_websocket_handler(
        server, "/sync", nullptr, nullptr,
        [](SoupServer*, SoupServerMessage*, const char*, SoupWebsocketConnection*, gpointer data) {
            *static_cast<bool*>(data) = true;
        },
        &reached, nullptr);
    ASSERT_TRUE(soup_server_listen_local(server, 0, static_cast<SoupServerListenOptions>(SOUP_SERVER_LISTEN_IPV4_ONLY | SOUP_SERVER_LISTEN_HTTPS), &error))
        << (error ? error->message : "");
    GSList* uris = soup_server_get_uris(server);
    // Listening on port 0 lets the system pick a free one, so the port has to be read back.
    const int port = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));

    SoupTransport transport;
    bool opened = false;
    std::optional<std::string> why;
    auto socket = transport.open("wss://127.0.0.1:" + std::to_string(port) + "/sync", 1 << 20,
                                 SocketHandlers{[&] { opened = true; }, [](std::string) {},
                                                [&](int, std::string reason) { why = reason; }});
    // EXPECT instead of ASSERT, so that a timeout still reaches the teardown below.
    EXPECT_TRUE(spin_until([&] { return why.has_value(); }));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(reached) << "the handshake went through an untrusted certificate";
    EXPECT_NE(why.value_or("").find("certificate"), std::string::npos) << why.value_or("");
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
    // The two bytes are valid JSON, so it is the frame's type that must cause the refusal.
    soup_websocket_connection_send_binary(server.peer(0).connection, "{}", 2);
    ASSERT_TRUE(spin_until([&] { return why.has_value(); }));
    EXPECT_EQ(*why, "the server sent a binary frame");
}

}  // namespace
}  // namespace ondaro
