// The server's command line and the reading of a typed invite code.
#include <gtest/gtest.h>

#include "invite_code.h"
#include "options.h"

namespace ondaro::server {
namespace {

// Checks command-line parsing and invite code reading against tables of inputs, printing the case
// that fails. parseOptions gives either Options or a message saying what is wrong, so each test
// first asserts which of the two it holds. Listening beyond loopback needs a certificate and a
// key.
TEST(ServerOptionsTest, BadOptionsAreRefusedWithWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    // A part of the expected message, searched for within the whole.
    std::string says;
  };
  const std::vector<Case> cases{
      {{}, "--db is required"},
      {{"--db", "x", "--port", "99999"}, "--port must be a number from 0 to 65535"},
      {{"--db", "x", "--port", "80a"}, "--port must be"},
      {{"--db", "x", "--snapshot-every", "0"}, "--snapshot-every must be a positive number"},
      {{"--db", "x", "--shards", "-1"}, "--shards must be"},
      {{"--db", "x", "--listen", "0.0.0.0"}, "needs --tls-cert and --tls-key"},
      {{"--db", "x", "--listen", "192.168.1.5", "--tls-cert", "c.pem"}, "go together"},
      {{"--db", "x", "--port"}, "--port needs a value"},
      {{"--db", "x", "--verbose", "1"}, "unknown option --verbose"},
  };
  for (const Case& c : cases) {
    const auto parsed = parseOptions(c.args);
    // An ASSERT, because std::get below would throw if the options had been accepted.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.says;
    EXPECT_NE(std::get<std::string>(parsed).find(c.says), std::string::npos) << std::get<std::string>(parsed);
  }
}

TEST(ServerOptionsTest, PlainWebSocketOnLoopbackAndTlsElsewhere) {
  // Port 0 is the lowest accepted value, and loopback needs no TLS options.
  const auto loopback = parseOptions({"--db", "x", "--listen", "127.0.0.1", "--port", "0"});
  ASSERT_TRUE(std::holds_alternative<Options>(loopback));
  EXPECT_EQ(std::get<Options>(loopback).port, 0);
  const auto tls = parseOptions({"--db", "x", "--listen", "0.0.0.0", "--tls-cert", "c.pem", "--tls-key", "k.pem"});
  ASSERT_TRUE(std::holds_alternative<Options>(tls));
  for (const char* address : {"127.0.0.1", "127.3.4.5", "::1", "localhost"}) EXPECT_TRUE(isLoopback(address)) << address;
  // "1270.0.0.1" and "localhost.example" begin like loopback names, so matching by prefix alone
  // would wrongly accept them.
  for (const char* address : {"0.0.0.0", "10.0.0.1", "::", "1270.0.0.1", "localhost.example"}) {
    EXPECT_FALSE(isLoopback(address)) << address;
  }
}

TEST(InviteCodeTest, ATypedCodeIsReadIgnoringCaseDashesAndSpacesAndCrockfordsLookalikes) {
  struct Case {
    const char* typed;
    std::optional<std::string> read;
  };
  const std::vector<Case> cases{
      {"K7QF-2MXP-9D4A", "K7QF2MXP9D4A"},
      {"k7qf 2mxp 9d4a", "K7QF2MXP9D4A"},
      {"K7QF2MXP9D4A", "K7QF2MXP9D4A"},
      {"IOL0-AAAA-BBBB", "1010AAAABBBB"},
      {"K7QF-2MXP-9D4", std::nullopt},
      {"K7QF-2MXP-9D4AA", std::nullopt},
      {"K7QF-2MXP-9D4U", std::nullopt},
      {"K7QF-2MXP-9D4é", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(normaliseInviteCode(c.typed), c.read) << c.typed;
}

}  // namespace
}  // namespace ondaro::server
