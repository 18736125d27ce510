/*
 * Grows a business from an empty dataset to a delivered order, sending actions through a Session
 * and reading the result back through the views a page would ask for. Teams come first, then
 * members, then the stages handed to those teams, because each step names ids made by the one
 * before. The second half switches the viewer to a member, works the order as her, then removes
 * her and checks what is left behind.
 */
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// A business on the shortest line, with nobody but the owner yet.
reducing::Json minimalBusiness() {
  // "confirmed" is the one stage without a lock, and no stage has a team yet.
  return reducing::Json::parse(R"({
    "business": {"name": "Asha's Tiffins", "ownerName": "Asha", "city": "Indore"},
    "stages": [
      {"id": "new", "name": "New", "lock": "new"}, {"id": "confirmed", "name": "Confirmed"},
      {"id": "delivered", "name": "Delivered", "lock": "delivered"}, {"id": "billed", "name": "Billed", "lock": "billed"},
      {"id": "paid", "name": "Paid", "lock": "paid"}],
    "teams": [], "members": [], "clients": [], "orders": [], "requests": [], "expenses": [], "channels": [],
    "broadcasts": []})");
}

// The string made by dump() lives until the end of this statement, so the pointer stays valid for
// the whole of apply.
void send(Session& session, const Json& action) { session.apply(action.dump().c_str()); }

std::vector<std::string> switcherTexts(const AppState& state) {
  return field(view(state, "switcher")["options"], "text");
}

// An owner sets up a business from nothing and an order goes through the people she
// took on; someone who leaves keeps their name in what they wrote.
TEST(OwnBusinessFlowTest, FromNothingToAnOrderThroughTheTeams) {
  Session session(minimalBusiness());
  // New ids count up from 100 across teams and members alike: Kitchen is t100, Riders t101, Farida
  // m102, Gopal m103 and Hema m104. The ids written out below depend on this order.
  send(session, {{"type", "TEAM_ADD"}, {"name", "Kitchen"}, {"colour", "sage"}});
  send(session, {{"type", "TEAM_ADD"}, {"name", "Riders"}});
  send(session, {{"type", "MEMBER_ADD"}, {"name", "Farida"}, {"role", "Cook"}, {"teamId", "t100"}});
  send(session, {{"type", "MEMBER_ADD"}, {"name", "Gopal"}, {"teamId", "t101"}});
  send(session, {{"type", "MEMBER_ADD"}, {"name", "Hema"}, {"teamId", "t100"}});
  // Differs from "Farida" by a leading space and a small letter, and is still refused as the same
  // name.
  send(session, {{"type", "MEMBER_ADD"}, {"name", " farida"}, {"teamId", "t101"}});
  EXPECT_EQ(session.state().toasts.back().text, "Can't add — someone is already called “Farida”. Use a different name.");
  send(session, {{"type", "MEMBER_JOIN"}, {"id", "m102"}});
  send(session, {{"type", "MEMBER_JOIN"}, {"id", "m103"}});
  EXPECT_EQ(switcherTexts(session.state()), (Texts{"Asha · Owner", "Farida · Kitchen", "Gopal · Riders"}))
      << "Hema is invited, not joined";

  send(session, {{"type", "STAGE_TEAM"}, {"id", "confirmed"}, {"teamId", "t100"}});
  send(session, {{"type", "STAGE_TEAM"}, {"id", "delivered"}, {"teamId", "t101"}});
  // Refused, because Kitchen was given the Confirmed stage just above.
  send(session, {{"type", "TEAM_DELETE"}, {"id", "t100"}});
  EXPECT_EQ(session.state().toasts.back().text,
            "Can't remove — this team still does stages. Hand them to another team first.");
  // Brings its own id, so the lines below can say "o1" without looking it up.
  send(session, {{"type", "CREATE_ORDER"}, {"id", "o1"}, {"clientName", "Hotel Shreemaya"}, {"title", "40 lunch tiffins"},
                 {"valuePaise", 480000}, {"due", reducing::kLoadedAt + kMsPerDay}});
  send(session, {{"type", "MOVE_STAGE"}, {"orderId", "o1"}, {"toStageId", "confirmed"}});
  EXPECT_EQ(session.state().toasts.back().text, "Kitchen pinged — 40 lunch tiffins is ready for them");

  send(session, {{"type", "SET_VIEWER"}, {"id", "m102"}});
  const Json queue = view(session.state(), "memberQueue");
  EXPECT_EQ(field(queue["cards"], "orderId"), (Texts{"o1"}));
  EXPECT_EQ(queue["cards"][0]["nextStep"]["label"], "Done — move to Delivered");
  const Json channel = view(session.state(), "teamChannel", {{"teamId", "t100"}, {"root", true}});
  EXPECT_EQ(channel["head"]["label"], "Kitchen · Asha's Tiffins");
  // Hema is in this team too, but as she has only been invited she is not listed.
  EXPECT_EQ(channel["head"]["sub"], "Farida");
  send(session, {{"type", "SEND_MESSAGE"}, {"orderId", "o1"}, {"kind", "text"}, {"text", "Dal is on."}});
  send(session, {{"type", "MOVE_STAGE"}, {"orderId", "o1"}, {"toStageId", "delivered"}});
  EXPECT_EQ(session.state().toasts.back().text, "Riders pinged — 40 lunch tiffins is ready for them");

  send(session, {{"type", "SET_VIEWER"}, {"id", "owner"}});
  send(session, {{"type", "MEMBER_DELETE"}, {"id", "m102"}});
  const Json timeline = view(session.state(), "orderTimeline", {{"orderId", "o1"}});
  std::vector<std::string> lines;
  for (const Json& entry : timeline["entries"]) {
    // Only bubbles are collected, which leaves the stage lines out. The meta text opens with the
    // author's name, and "Farida" is six characters, so name and message run together as
    // "FaridaDal is on.".
    if (entry["kind"] == "bubble") lines.push_back(entry["meta"].get<std::string>().substr(0, 6) + entry["text"].get<std::string>());
  }
  EXPECT_EQ(lines, (Texts{"FaridaDal is on."}));
  EXPECT_EQ(switcherTexts(session.state()), (Texts{"Asha · Owner", "Gopal · Riders"}));
}

}  // namespace
}  // namespace ondaro
