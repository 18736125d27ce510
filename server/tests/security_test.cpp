// What the server refuses, and that refusing changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "raw_socket.h"
#include "test_server.h"

namespace ondaro::server::testing {
namespace {

using device::Json;

// Tries what the server must refuse and checks the close code, the reason and often that the
// database is unchanged. A fleet of ordinary devices sets up the business, while raw sockets send
// frames of the test's choosing. The usual path takes a real device's business and session through
// signedIn, encodes them as a hello and passes the frames to closedAfter, which waits for the
// server to close. Where a raw socket borrows a session for longer, the real device may first be
// set offline so the two do not compete.
struct Signed {
  std::string business;
  std::string session;
};

class SecurityTest : public ::testing::Test {
 protected:
  // Gives the owner's device index 0 and the device of m-suresh index 1; devices added later start
  // at 2.
  void SetUp() override { fleet_.startBusiness("kulfi", {"m-suresh"}); }

  Signed signedIn(std::size_t device) {
    return fleet_.loop().call([&] { return Signed{fleet_[device].business(), fleet_[device].session()}; });
  }
  // Sends all the frames without waiting for answers, then waits for the close. It returns a
  // value, so it cannot use ASSERT; if the connection stays open it records a failure and gives
  // code 0, which matches no expected code.
  RawSocket::Closed closedAfter(const std::vector<std::string>& frames) {
    RawSocket raw(fleet_.loop(), server_.url());
    EXPECT_TRUE(raw.open());
    for (const auto& frame : frames) raw.sendText(frame);
    const auto closed = raw.closed();
    EXPECT_TRUE(closed.has_value()) << "the server left the connection open";
    return closed.value_or(RawSocket::Closed{});
  }
  std::string hello(const Signed& s) { return sync::encode(sync::ClientMessage(sync::Hello{s.business, s.session, 0})); }
  std::string invite(const std::string& person) { return sync::encode(sync::ClientMessage(sync::Invite{person})); }

  TestServer server_;
  // Declared after server_, because its initialiser needs the URL and it must be destroyed while
  // the server still exists.
  Fleet fleet_{server_.url()};
};

TEST_F(SecurityTest, InviteCodesThatAreWrongUsedWithdrawnOrExpiredAreRefused) {
  const std::string used = fleet_.invite("m-suresh");
  RawSocket first(fleet_.loop(), server_.url());
  first.send(sync::Join{used});
  // Waiting for the answer makes sure the code has been used before it is tried a second time.
  ASSERT_EQ(first.received(1).size(), 1u);

  const std::string withdrawn = fleet_.invite("m-ravi");
  fleet_.loop().call([&] { fleet_[0].revoke("m-ravi"); });
  // The withdrawal must have taken effect before the code is tried below.
  ASSERT_FALSE(fleet_.waitEvent(0, "revoked").is_null());

  const std::string expired = fleet_.invite("m-lata");
  // Moves the expiry into the past instead of waiting for it.
  server_.db().exec("UPDATE invites SET expires_at = 0 WHERE business = $1 AND person = 'm-lata'",
                    {PgParam::text(fleet_.business())});

  struct Case {
    std::string code;
    std::string reason;
  };
  // A well-formed code that was never issued and text that cannot be a code get the same answer,
  // "not known".
  const std::vector<Case> cases{{"ZZZZ-ZZZZ-ZZZZ", "not known"}, {"not a code", "not known"},
                                {used, "used already"}, {withdrawn, "withdrawn"}, {expired, "expired"}};
  // Counted after the successful join above, so any device added from here on would come from a
  // refused code.
  const auto devicesBefore = server_.db().exec("SELECT count(*) FROM devices").number(0, 0);
  for (const Case& c : cases) {
    const auto closed = closedAfter({sync::encode(sync::ClientMessage(sync::Join{c.code}))});
    EXPECT_EQ(closed.code, 4401) << c.code;
    EXPECT_NE(closed.reason.find(c.reason), std::string::npos) << c.code << ": " << closed.reason;
  }
  EXPECT_EQ(server_.db().exec("SELECT count(*) FROM devices").number(0, 0), devicesBefore);
}

TEST_F(SecurityTest, SessionsThatAreForgedExpiredOrOfAnotherBusinessAreRefused) {
  const Signed kitchen = signedIn(1);
  Fleet other(server_.url());
  other.startBusiness("tiffin", {});
  // This fleet has its own loop, so signedIn, which reads through fleet_, cannot be used for it.
  const Signed otherOwner = other.loop().call([&] { return Signed{other[0].business(), other[0].session()}; });

  Signed forged = kitchen;
  forged.session = std::string(43, 'A');
  EXPECT_EQ(closedAfter({hello(forged)}).code, 4401);

  // The session is real but belongs to the other business, hence 4403 where the forged one gets
  // 4401.
  Signed elsewhere{kitchen.business, otherOwner.session};
  const auto closed = closedAfter({hello(elsewhere)});
  EXPECT_EQ(closed.code, 4403);
  EXPECT_NE(closed.reason.find("another business"), std::string::npos) << closed.reason;

  // Ends the session in the database only, so the refusal shows that expiry is checked when a
  // hello arrives.
  server_.db().exec("UPDATE sessions SET expires_at = 0 WHERE business = $1 AND person = 'm-suresh'",
                    {PgParam::text(kitchen.business)});
  const auto expired = closedAfter({hello(kitchen)});
  EXPECT_EQ(expired.code, 4401);
  EXPECT_NE(expired.reason.find("expired"), std::string::npos) << expired.reason;
}

TEST_F(SecurityTest, AMembersSessionCannotInviteNorDoWhatOnlyTheOwnerMay) {
  const Signed kitchen = signedIn(1);
  // A device that signs in again has its older connection closed, so the real device steps aside
  // while raw sockets use its session.
  fleet_.loop().call([&] { fleet_[1].setOffline(true); });
  const auto before = server_.entries(fleet_.business());

  // The hello is valid, so the 4403 answers the invite and not the sign-in.
  const auto closed = closedAfter({hello(kitchen), invite("m-ravi")});
  EXPECT_EQ(closed.code, 4403);
  EXPECT_EQ(server_.db().exec("SELECT count(*) FROM invites WHERE business = $1 AND person = 'm-ravi'",
                              {PgParam::text(fleet_.business())}).number(0, 0), 0);

  // A changed client sends what the member's screens never offer: refused with the reason.
  RawSocket raw(fleet_.loop(), server_.url());
  raw.sendText(hello(kitchen));
  const std::vector<Json> ownerOnly{
      {{"type", "STAGE_RENAME"}, {"id", "making"}, {"name", "Churning"}},
      {{"type", "RECORD_PAYMENT"}, {"orderId", "o4"}, {"amountPaise", 100}, {"method", "UPI"}},
      {{"type", "BUSINESS_RENAME"}, {"name", "Not yours"}},
  };
  std::int64_t cid = 100;
  for (const Json& action : ownerOnly) raw.send(sync::Push{++cid, action});
  // Four messages: the answer to the hello and one refusal for each of the three pushes. Refusing
  // an action leaves the connection open, or the later pushes would get no answer.
  const auto messages = raw.received(1 + ownerOnly.size());
  std::size_t refused = 0;
  for (const auto& message : messages) {
    if (const auto* r = std::get_if<sync::Refused>(&message)) {
      ++refused;
      EXPECT_TRUE(r->text.has_value() && !r->text->empty()) << "cid " << r->cid;
    }
    EXPECT_FALSE(std::holds_alternative<sync::Applied>(message));
  }
  EXPECT_EQ(refused, ownerOnly.size());
  // Refused actions must leave no entry in the log.
  EXPECT_EQ(server_.entries(fleet_.business()), before);
}

TEST_F(SecurityTest, FramesThatAreTooBigBinaryMalformedOrOutOfTurnCloseTheConnection) {
  const Signed kitchen = signedIn(1);
  fleet_.loop().call([&] { fleet_[1].setOffline(true); });
  const auto before = server_.entries(fleet_.business());
  // The text alone is as long as the largest client frame, so the JSON around it takes the whole
  // over the limit.
  const std::string big = sync::encode(
      sync::ClientMessage(sync::Push{1, Json{{"type", "SEND_CHANNEL"}, {"teamId", "kitchen"}, {"text", std::string(sync::kMaxClientFrame, 'x')}}}));
  struct Case {
    const char* what;
    std::vector<std::string> frames;
    int code;
  };
  // Frames that break the protocol close with 4400 and oversized ones with 1009. The size limit is
  // tried both after a hello and on the hello itself, so it must hold before sign-in too.
  const std::vector<Case> cases{
      {"not JSON", {"{\"type\": \"push\", "}, 4400},
      {"an unknown type", {"{\"type\":\"steal\"}"}, 4400},
      {"a push before any hello", {sync::encode(sync::ClientMessage(sync::Push{1, Json{{"type", "DISMISS_TOAST"}}}))}, 4400},
      {"a second hello", {hello(kitchen), hello(kitchen)}, 4400},
      {"a push over a mebibyte", {hello(kitchen), big}, 1009},
      {"a hello over a mebibyte", {sync::encode(sync::ClientMessage(sync::Hello{kitchen.business, std::string(sync::kMaxClientFrame, 'A'), 0}))}, 1009},
  };
  for (const Case& c : cases) {
    const auto closed = closedAfter(c.frames);
    EXPECT_EQ(closed.code, c.code) << c.what;
    // The reason is read from an error message sent before the close, so even an oversized frame
    // must be answered with one.
    EXPECT_FALSE(closed.reason.empty()) << c.what;
  }
  RawSocket binary(fleet_.loop(), server_.url());
  // Sent directly, because closedAfter sends text frames only.
  binary.sendBinary("\x01\x02");
  const auto closed = binary.closed();
  ASSERT_TRUE(closed.has_value());
  EXPECT_EQ(closed->code, 4400);
  EXPECT_EQ(server_.entries(fleet_.business()), before);
}

TEST_F(SecurityTest, RevokingOrRemovingAPersonEndsTheirSessionsAndClosesTheirConnections) {
  const Signed kitchen = signedIn(1);
  // Remembers how many events have come, so that the wait below considers only a close that
  // follows the revocation.
  const std::size_t heard = fleet_.events(1).size();
  fleet_.loop().call([&] { fleet_[0].revoke("m-suresh"); });
  const auto closed = fleet_.waitEvent(1, "closed", heard);
  ASSERT_FALSE(closed.is_null());
  EXPECT_EQ(closed["code"], 4401);
  // Closing the connection is not enough: the old session must also fail on a new one.
  EXPECT_EQ(closedAfter({hello(kitchen)}).code, 4401);

  const std::string code = fleet_.invite("m-lata");
  device::Device& lata = fleet_.add();
  fleet_.loop().call([&] { lata.join(code); });
  ASSERT_FALSE(fleet_.waitEvent(2, "welcome").is_null());
  // Taken while the device is still signed in, to be tried again after the removal.
  const Signed lataSigned = signedIn(2);
  // Removal travels as an ordinary action of the owner, not as a revoke, yet must end the person's
  // sessions just the same.
  fleet_.loop().call([&] { fleet_[0].dispatch({{"type", "MEMBER_DELETE"}, {"id", "m-lata"}}); });
  const auto removed = fleet_.waitEvent(2, "closed");
  ASSERT_FALSE(removed.is_null());
  EXPECT_EQ(removed["code"], 4401);
  EXPECT_EQ(closedAfter({hello(lataSigned)}).code, 4401);
}

TEST_F(SecurityTest, TheSameDeviceConnectingAgainClosesTheOlderConnection) {
  const Signed kitchen = signedIn(1);
  const std::size_t heard = fleet_.events(1).size();
  RawSocket again(fleet_.loop(), server_.url());
  again.sendText(hello(kitchen));
  // Once the new connection has been answered it is signed in, and the older one is due to be
  // closed.
  ASSERT_GE(again.received(1).size(), 1u);
  const auto closed = fleet_.waitEvent(1, "closed", heard);
  ASSERT_FALSE(closed.is_null());
  EXPECT_EQ(closed["code"], 4409);
  // The newer connection must stay up; the short wait would also show the replaced device coming
  // straight back and pushing it out.
  EXPECT_FALSE(again.closed(std::chrono::milliseconds(300)).has_value());
}

TEST_F(SecurityTest, TheServersLogHoldsNoSessionNorInviteCode) {
  const std::string code = fleet_.invite("m-ravi");
  device::Device& ravi = fleet_.add();
  fleet_.loop().call([&] { ravi.join(code); });
  ASSERT_FALSE(fleet_.waitEvent(2, "welcome").is_null());
  // The code is searched for as issued and without its dashes: the pieces at 0, 5 and 10 turn
  // K7QF-2MXP-9D4A into K7QF2MXP9D4A.
  const std::vector<std::string> secrets{signedIn(0).session, signedIn(1).session, signedIn(2).session, code,
                                         code.substr(0, 4) + code.substr(5, 4) + code.substr(10, 4)};
  std::ifstream file(server_.logPath());
  const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Without this an empty or wrong log would pass, since no secret could be found in it.
  ASSERT_NE(log.find(fleet_.business()), std::string::npos) << "not the log of this server";
  for (const std::string& secret : secrets) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace ondaro::server::testing
