#include "sync/server_address.h"

#include <gtest/gtest.h>

#include <variant>

namespace ondaro {
namespace {

struct AddressCase {
    std::string typed;
    std::string url;  // empty when refused
    std::string refusal = {};
};

void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.typed.substr(0, 80); }

class ServerAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServerAddresses, AreEncryptedUnlessOnThisMachineAndRefusedBeforeConnectingOtherwise) {
    const auto& c = GetParam();
    const auto address = server_address(c.typed);
    if (c.url.empty()) {
        ASSERT_TRUE(std::holds_alternative<std::string>(address)) << std::get<ServerAddress>(address).url;
        EXPECT_EQ(std::get<std::string>(address), c.refusal);
    } else {
        ASSERT_TRUE(std::holds_alternative<ServerAddress>(address)) << std::get<std::string>(address);
        EXPECT_EQ(std::get<ServerAddress>(address).url, c.url);
    }
}

std::string refused(const std::string& typed, const std::string& why) {
    return "the server address `" + typed + "` " + why;
}

const std::string kNotAnAddress = "is not a server address: expected wss://host[:port] (or ws:// to this machine)";
const std::string kElsewhere = "is not on this machine: a server elsewhere is reached over wss://, which is encrypted";
const std::string kNoHost = "does not name a host";
const std::string kPathGiven = "has a path, a query or a fragment: only the server's host and port are given";
const std::string kCredentials = "carries a name or a password: only the server's host and port are given";
const std::string kBadPort = "has no port number from 1 to 65535 after its `:`";

INSTANTIATE_TEST_SUITE_P(
    Table, ServerAddresses,
    ::testing::Values(
        AddressCase{"ws://127.0.0.1:8080", "ws://127.0.0.1:8080/sync"},
        AddressCase{"ws://127.9.8.7:8080/sync", "ws://127.9.8.7:8080/sync"},
        AddressCase{"WS://LocalHost:9000/", "ws://localhost:9000/sync"},
        AddressCase{"ws://[::1]:9000", "ws://[::1]:9000/sync"},
        AddressCase{"wss://sync.example.in", "wss://sync.example.in/sync"},
        AddressCase{"wss://sync.example.in:8443/sync", "wss://sync.example.in:8443/sync"},
        AddressCase{"wss://192.168.1.5:8443", "wss://192.168.1.5:8443/sync"},
        AddressCase{"wss://[2001:db8::1]:443", "wss://[2001:db8::1]:443/sync"},
        AddressCase{"ws://192.168.1.5:8080", "", refused("ws://192.168.1.5:8080", kElsewhere)},
        AddressCase{"ws://10.0.0.2", "", refused("ws://10.0.0.2", kElsewhere)},
        AddressCase{"ws://sync.example.in", "", refused("ws://sync.example.in", kElsewhere)},
        AddressCase{"ws://127.0.0.1.evil.example", "", refused("ws://127.0.0.1.evil.example", kElsewhere)},
        AddressCase{"ws://localhost.evil.example", "", refused("ws://localhost.evil.example", kElsewhere)},
        AddressCase{"ws://[::ffff:192.168.1.5]", "", refused("ws://[::ffff:192.168.1.5]", kElsewhere)},
        AddressCase{"ws://127.0.0.256", "", refused("ws://127.0.0.256", kElsewhere)},
        AddressCase{"http://127.0.0.1:8080", "", refused("http://127.0.0.1:8080", kNotAnAddress)},
        AddressCase{"sync.example.in", "", refused("sync.example.in", kNotAnAddress)},
        AddressCase{"", "", refused("", kNotAnAddress)},
        AddressCase{"wss://", "", refused("wss://", kNoHost)},
        AddressCase{"wss://owner:secret@sync.example.in", "", refused("wss://owner:secret@sync.example.in", kCredentials)},
        AddressCase{"wss://sync example.in", "", refused("wss://sync example.in", kNoHost)},
        AddressCase{"wss://sync.example.in\n", "", refused("wss://sync.example.in\n", kNoHost)},
        AddressCase{"wss://[::1", "", refused("wss://[::1", kNoHost)},
        AddressCase{"wss://sync.example.in/admin", "", refused("wss://sync.example.in/admin", kPathGiven)},
        AddressCase{"wss://sync.example.in/sync?as=owner", "", refused("wss://sync.example.in/sync?as=owner", kPathGiven)},
        AddressCase{"wss://sync.example.in#x", "", refused("wss://sync.example.in#x", kPathGiven)},
        AddressCase{"wss://sync.example.in:", "", refused("wss://sync.example.in:", kBadPort)},
        AddressCase{"wss://sync.example.in:0", "", refused("wss://sync.example.in:0", kBadPort)},
        AddressCase{"wss://sync.example.in:65536", "", refused("wss://sync.example.in:65536", kBadPort)},
        AddressCase{"wss://sync.example.in:-1", "", refused("wss://sync.example.in:-1", kBadPort)},
        AddressCase{"ws://[::1]:http", "", refused("ws://[::1]:http", kBadPort)},
        AddressCase{std::string(3000, 'w'), "", "the server address is longer than 2048 characters"}));

}  // namespace
}  // namespace ondaro
