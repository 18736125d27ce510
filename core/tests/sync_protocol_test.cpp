/*
 * Tests the codec for the messages that devices and the server exchange, and the base64 it carries
 * snapshots in. One table per direction feeds bad frames to the decoder and checks the start of
 * the sentence it answers with; the remaining tests encode good messages and expect equal ones
 * back, or probe the limits from the allowed side. Both decoders return a variant that holds
 * either the message or the refusal as a string, so each test first asks which of the two it got.
 */
#include <gtest/gtest.h>

#include <string>

#include "sync/base64.h"
#include "sync/protocol.h"

namespace ondaro::sync {
namespace {

// Two runs of sixteen characters make the 32 lowercase hex digits that a hello message demands, so
// frames built with it are refused for some other field.
const std::string kBusiness = "0123456789abcdef0123456789abcdef";

// Builds balanced brackets, so nested(2) is "[[]]". The result is valid JSON at any depth, which
// means a refusal can come only from the depth and not from the syntax.
std::string nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// A frame a device or the server might be sent, and the start of the sentence it is refused with.
struct HostileFrame {
  std::string frame;
  // Only the beginning is compared, so a case may stop before the part of the sentence it does not
  // care about. It must not be empty, because an empty start matches any sentence.
  std::string refusal;
};

// Adds nothing to the base class; the separate name lets the same kind of case run against the
// client decoder here and the server decoder further down.
class HostileClientFrameTest : public ::testing::TestWithParam<HostileFrame> {};

TEST_P(HostileClientFrameTest, IsRefusedWithTheReason) {
  const auto decoded = decodeClientMessage(GetParam().frame);
  ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << GetParam().frame.substr(0, 200);
  // Searching backwards from position 0 can match only at position 0, so this is a test for a
  // prefix. The frame is cut to 200 characters in the output because some cases are megabytes
  // long.
  EXPECT_EQ(std::get<std::string>(decoded).rfind(GetParam().refusal, 0), 0u)
      << std::get<std::string>(decoded) << "\nfor " << GetParam().frame.substr(0, 200);
}

// A push is checked in the order cid, action, seq, so the cases with a bad cid can leave seq out.
// The cid 9007199254740992 is 2^53, where doubles stop telling neighbouring whole numbers apart,
// and 1e400 overflows a double, so the parser itself rejects it. The oversized snapshot has a
// length divisible by four and would be valid base64, leaving size as its only fault. "QR==" has
// the right shape, but R is 17, binary 010001, and its last four bits, which belong to no byte,
// are not zero.
INSTANTIATE_TEST_SUITE_P(
    Codec, HostileClientFrameTest,
    ::testing::Values(
        HostileFrame{"", "The message is not JSON"},
        HostileFrame{"{\"type\":\"push\",", "The message is not JSON"},
        HostileFrame{"[1,2]", "The message must be an object"},
        HostileFrame{"\"push\"", "The message must be an object"},
        HostileFrame{"{\"cid\":1}", "The message has no type"},
        HostileFrame{"{\"type\":7}", "The message has no type"},
        HostileFrame{"{\"type\":\"applied\",\"seq\":1}", "The message's type \"applied\" is not one a device sends"},
        HostileFrame{"{\"type\":\"PUSH\",\"cid\":1,\"action\":{}}", "The message's type \"PUSH\""},
        HostileFrame{"{\"type\":\"push\",\"action\":{\"type\":\"DISMISS_TOAST\"}}", "The push message's cid is missing"},
        HostileFrame{"{\"type\":\"push\",\"cid\":0,\"action\":{}}", "The push message's cid must be a whole number from 1"},
        HostileFrame{"{\"type\":\"push\",\"cid\":-4,\"action\":{}}", "The push message's cid must be a whole number"},
        HostileFrame{"{\"type\":\"push\",\"cid\":1.5,\"action\":{}}", "The push message's cid must be a whole number"},
        HostileFrame{"{\"type\":\"push\",\"cid\":\"1\",\"action\":{}}", "The push message's cid must be a whole number"},
        HostileFrame{"{\"type\":\"push\",\"cid\":9007199254740992,\"action\":{}}", "The push message's cid must be"},
        HostileFrame{"{\"type\":\"push\",\"cid\":18446744073709551615,\"action\":{}}", "The push message's cid must be"},
        HostileFrame{"{\"type\":\"push\",\"cid\":1e400,\"action\":{}}", "The message is not JSON"},
        HostileFrame{"{\"type\":\"push\",\"cid\":1,\"action\":\"MOVE_STAGE\"}", "The push message's action must be an object"},
        HostileFrame{"{\"type\":\"push\",\"cid\":1,\"action\":{}}", "The push message's seq is missing"},
        HostileFrame{"{\"type\":\"push\",\"cid\":1,\"action\":{},\"seq\":-1}", "The push message's seq must be a whole number from 0"},
        HostileFrame{"{\"type\":\"push\",\"cid\":1,\"action\":" + nested(200) + "}", "The message nests more than"},
        HostileFrame{"{\"type\":\"push\",\"cid\":1,\"action\":{\"t\":\"" + std::string(1 << 20, 'x') + "\"}}",
                     "The message is larger than 1 MiB"},
        HostileFrame{"{\"type\":\"create\",\"snapshot\":\"" + std::string((64u << 20) + 4, 'A') + "\"}",
                     "The message is larger than 64 MiB"},
        HostileFrame{"{\"type\":\"create\",\"snapshot\":\"abc\"}", "The create message's snapshot is not base64"},
        HostileFrame{"{\"type\":\"create\",\"snapshot\":\"ab=c\"}", "The create message's snapshot is not base64"},
        HostileFrame{"{\"type\":\"create\",\"snapshot\":\"ab*d\"}", "The create message's snapshot is not base64"},
        HostileFrame{"{\"type\":\"create\",\"snapshot\":\"QR==\"}", "The create message's snapshot is not base64"},
        HostileFrame{"{\"type\":\"create\",\"snapshot\":42}", "The create message's snapshot must be base64 text"},
        HostileFrame{"{\"type\":\"join\",\"code\":\"" + std::string(65, 'K') + "\"}", "The join message's code is longer than 64"},
        HostileFrame{"{\"type\":\"join\",\"code\":null}", "The join message's code must be a text"},
        HostileFrame{"{\"type\":\"hello\",\"business\":\"ABCDEF0123456789abcdef0123456789\",\"session\":\"s\",\"seq\":0}",
                     "The hello message's business must be 32 lowercase hex digits"},
        HostileFrame{"{\"type\":\"hello\",\"business\":\"../etc\",\"session\":\"s\",\"seq\":0}",
                     "The hello message's business must be 32 lowercase hex digits"},
        HostileFrame{"{\"type\":\"hello\",\"business\":\"" + kBusiness + "\",\"session\":\"s\",\"seq\":-1}",
                     "The hello message's seq must be a whole number from 0"},
        HostileFrame{"{\"type\":\"hello\",\"business\":\"" + kBusiness + "\",\"seq\":3}", "The hello message's session is missing"},
        HostileFrame{"{\"type\":\"invite\",\"person\":\"\"}", "The invite message's person must not be empty"},
        HostileFrame{"{\"type\":\"revoke\",\"person\":[\"m1\"]}", "The revoke message's person must be a text"}));

class HostileServerFrameTest : public ::testing::TestWithParam<HostileFrame> {};

TEST_P(HostileServerFrameTest, IsRefusedWithTheReason) {
  const auto decoded = decodeServerMessage(GetParam().frame);
  ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << GetParam().frame.substr(0, 200);
  EXPECT_EQ(std::get<std::string>(decoded).rfind(GetParam().refusal, 0), 0u)
      << std::get<std::string>(decoded) << "\nfor " << GetParam().frame.substr(0, 200);
}

// The lower bounds differ by field: seq starts at 1, while device may be 0. An at of 9e18 would
// still fit a signed 64-bit integer, so it is refused for the clock's own range and not for
// overflow. "%%%%" has a valid length, so its characters are what fail.
INSTANTIATE_TEST_SUITE_P(
    Codec, HostileServerFrameTest,
    ::testing::Values(
        HostileFrame{"{\"type\":\"push\",\"cid\":1,\"action\":{}}", "The message's type \"push\" is not one the server sends"},
        HostileFrame{"{\"type\":\"applied\",\"seq\":0,\"by\":\"owner\",\"device\":1,\"cid\":1,\"at\":5,\"action\":{}}",
                     "The applied message's seq must be a whole number from 1"},
        HostileFrame{"{\"type\":\"applied\",\"seq\":1,\"by\":\"owner\",\"device\":-1,\"cid\":1,\"at\":5,\"action\":{}}",
                     "The applied message's device must be a whole number from 0"},
        HostileFrame{"{\"type\":\"applied\",\"seq\":1,\"by\":\"owner\",\"device\":1,\"cid\":1,\"at\":5.5,\"action\":{}}",
                     "The applied message's at must be a clock in whole milliseconds"},
        HostileFrame{"{\"type\":\"applied\",\"seq\":1,\"by\":\"owner\",\"device\":1,\"cid\":1,\"at\":9e18,\"action\":{}}",
                     "The applied message's at must be a clock"},
        HostileFrame{"{\"type\":\"applied\",\"seq\":1,\"device\":1,\"cid\":1,\"at\":5,\"action\":{}}",
                     "The applied message's by is missing"},
        HostileFrame{"{\"type\":\"refused\",\"cid\":1,\"text\":false}", "The refused message's text must be a text"},
        HostileFrame{"{\"type\":\"welcome\",\"business\":\"" + kBusiness +
                         "\",\"name\":\"K\",\"city\":\"\",\"device\":2,\"person\":\"m1\",\"seq\":4,\"snapshot\":\"%%%%\"}",
                     "The welcome message's snapshot is not base64"},
        HostileFrame{"{\"type\":\"error\"}", "The error message's reason is missing"}));

TEST(SyncProtocolTest, EveryMessageComesBackAsItWasSent) {
  // The length is given because the text begins with a zero byte; without it the string would end
  // there and be empty. The 0xff byte is not valid UTF-8, so these bytes can cross in JSON only if
  // the codec really turns them into base64.
  const std::string bytes("\0\x01\xff snapshot", 12);
  const Json action{{"type", "MOVE_STAGE"}, {"orderId", "o101"}, {"toStageId", "s2"}};
  // Create appears with and without its second field, so that both the present and the absent form
  // make the trip.
  const std::vector<ClientMessage> client{Create{bytes}, Create{bytes, std::string(R"({"business":{"name":"M"}})")}, Join{"k7qf-2mxp-9d4a"}, Hello{kBusiness, "c2Vzc2lvbg", 17},
                                          Push{3, action, 40}, Invite{"m2"}, Revoke{"m2"}};
  for (const ClientMessage& message : client) {
    const auto decoded = decodeClientMessage(encode(message));
    // The streamed std::get runs only when the assertion fails, which is exactly when the variant
    // holds the string. Evaluated on success, it would throw.
    ASSERT_TRUE(std::holds_alternative<ClientMessage>(decoded)) << std::get<std::string>(decoded);
    EXPECT_TRUE(std::get<ClientMessage>(decoded) == message) << encode(message);
  }
  // Covers the edges that a refusal table cannot: an empty city, optional fields left out, curly
  // quotes outside ASCII, a device and cid of 0, and a clock before zero.
  const std::vector<ServerMessage> server{
      Created{kBusiness, "c2Vzc2lvbg", 1, "owner", 0},
      Welcome{kBusiness, "Kulfi “Co”", "Pune", 2, "m1", 40, std::string("c2Vzc2lvbg"), bytes},
      Welcome{kBusiness, "Kulfi", "", 2, "m1", 40, std::nullopt, std::nullopt},
      Applied{41, "m1", 2, 3, Timestamp(1'765'000'000'123), action},
      Applied{42, "owner", 0, 0, Timestamp(-5), action},
      Refused{3, std::string("Only the owner can record payments.")},
      Refused{4, std::nullopt},
      Invited{"m2", "K7QF-2MXP-9D4A", Timestamp(1'765'600'000'000)},
      Revoked{"m2"},
      Error{"That invite code has been used."}};
  for (const ServerMessage& message : server) {
    const auto decoded = decodeServerMessage(encode(message));
    ASSERT_TRUE(std::holds_alternative<ServerMessage>(decoded)) << std::get<std::string>(decoded);
    EXPECT_TRUE(std::get<ServerMessage>(decoded) == message) << encode(message);
  }
}

TEST(SyncProtocolTest, ACreateMayCarryASnapshotLargerThanOtherMessages) {
  // 2 MiB of bytes grow by a third in base64, to about 2.7 MiB. That is over the 1 MiB that a push
  // is held to and well under the 64 MiB for a create.
  const std::string snapshot(2u << 20, 'k');
  const auto decoded = decodeClientMessage(encode(Create{snapshot}));
  ASSERT_TRUE(std::holds_alternative<ClientMessage>(decoded)) << std::get<std::string>(decoded);
  EXPECT_EQ(std::get<Create>(std::get<ClientMessage>(decoded)).snapshot, snapshot);
}

TEST(SyncProtocolTest, APushMayCarryAResetHoldingADataset) {
  // The message and its action add two levels to the hundred, making 102. The refused case above
  // reaches 201, so the limit has to lie between them.
  const std::string frame = "{\"type\":\"push\",\"cid\":1,\"seq\":0,\"action\":{\"type\":\"RESET\",\"json\":" + nested(100) + "}}";
  EXPECT_TRUE(std::holds_alternative<ClientMessage>(decodeClientMessage(frame)));
}

TEST(SyncProtocolTest, Base64MatchesTheStandardTexts) {
  struct Case {
    std::string bytes, text;
  };
  // These cover each padding length and the empty text, which must decode to an empty string and
  // not to nullopt. The last pair, ending in "//4=", fixes the alphabet: a URL-style one would
  // write underscores for the slashes.
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{"foob", "Zm9vYg=="}, Case{"\xff\xfe", "//4="}}) {
    EXPECT_EQ(base64Encode(c.bytes), c.text);
    EXPECT_EQ(base64Decode(c.text), c.bytes) << c.text;
  }
  // "Zh==" and "Zm9=" differ from valid texts only in bits that belong to no byte: h is 33, binary
  // 100001, where g is 100000. Accepting them would give one byte string several spellings. The
  // others break the length, put data after padding, use padding alone or contain a line break.
  for (const char* broken : {"Zg=", "Zg=a", "====", "Zh==", "Zm9=", "Z\n==", "Zm9v===="}) {
    EXPECT_EQ(base64Decode(broken), std::nullopt) << broken;
  }
}

}  // namespace
}  // namespace ondaro::sync
