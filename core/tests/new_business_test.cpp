/*
 * Follows a new business from the typed fields to a working state. The fields are either refused
 * with a message or turned into dataset text, which the ordinary loader reads like any other
 * dataset. The first tests compare that dataset and the loaded state with the chosen stage line;
 * the last two start a session on the basic line and drive it with JSON actions, where each step
 * builds on the ones before. Ids such as "t100" and "m102" in those actions depend on the order in
 * which things were added.
 */
#include <gtest/gtest.h>

#include "keep/open_kept.h"
#include "keep/snapshot.h"
#include "setup/new_business.h"
#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// The other three fields are valid, so a test that varies the line sees the effect of the line
// alone.
NewBusinessFields fieldsOn(std::string line) { return {"Asha's Kitchen", "Indore", "Asha", std::move(line)}; }

// Parses the text without loading it, so stages and teams can be compared as written, before the
// loader has touched them.
reducing::Json datasetOf(const NewBusinessFields& fields) {
  return reducing::Json::parse(newBusinessDatasetText(fields));
}

// Ids come out in line order, so comparing two results also catches stages that changed places.
std::vector<std::string> stageIds(const AppState& state) {
  std::vector<std::string> ids;
  for (const Stage& stage : state.stages) ids.push_back(stage.id);
  return ids;
}

TEST(NewBusinessTest, EachLineLoadsAsABusinessWithNothingInItButItsStagesAndTeams) {
  for (const FirstLine& line : firstLines()) {
    const std::string key(line.key);
    const auto loaded = loadDatasetText(newBusinessDatasetText(fieldsOn(key)), Timestamp(reducing::kLoadedAt));
    // Stops here on a failed load, since taking the state out of a result that holds an error text
    // would throw. The message is built only on failure, when the result does hold that text.
    ASSERT_TRUE(std::holds_alternative<AppState>(loaded)) << key << ": " << std::get<std::string>(loaded);
    const AppState& state = std::get<AppState>(loaded);
    EXPECT_EQ(state.business.name, "Asha's Kitchen") << key;
    EXPECT_EQ(state.business.city, "Indore") << key;
    EXPECT_EQ(state.business.ownerName, "Asha") << key;
    EXPECT_EQ(state.stages.size(), line.stages.size()) << key;
    EXPECT_EQ(state.teams.size(), line.teams.size()) << key;
    // The owner is kept in the business itself and doesn't count as a member, so `members` is
    // empty although an owner was named.
    EXPECT_TRUE(state.members.empty() && state.clients.empty() && state.orders.empty() && state.requests.empty() &&
                state.expenses.empty() && state.broadcasts.empty() && state.log.empty())
        << key << ": a new business starts with nothing done in it";
    // One channel per team, in team order. The sizes must agree before the loop indexes both lists
    // with the same `i`; on the basic line both are empty and the loop doesn't run.
    ASSERT_EQ(state.channels.size(), state.teams.size()) << key;
    for (std::size_t i = 0; i < state.teams.size(); ++i) {
      EXPECT_EQ(state.channels[i].teamId, state.teams[i].id) << key;
      EXPECT_EQ(state.channels[i].messages.size(), 0u) << key << ": no talk in " << state.teams[i].name;
    }

    // Kept and opened again, as the picker does with it.
    const auto opened = openKept(saveSnapshot(state, IdCounter()), "[]");
    ASSERT_TRUE(std::holds_alternative<KeptBusiness>(opened)) << key << ": " << std::get<std::string>(opened);
    EXPECT_EQ(stageIds(std::get<KeptBusiness>(opened).state), stageIds(state)) << key;
  }
}

// A sample's line offered to a new business is the sample's own: were the sample's stages
// or teams changed, the choice would promise what the sample no longer does.
TEST(NewBusinessTest, ASamplesLineIsTheSamplesStagesAndTeams) {
  for (const char* sample : {"kulfi", "tiffin"}) {
    const reducing::Json expected = sampleJson(sample);
    // The sample's name doubles as the key of the line modelled on it.
    const reducing::Json created = datasetOf(fieldsOn(sample));
    EXPECT_EQ(created["stages"], expected["stages"]) << sample;
    EXPECT_EQ(created["teams"], expected["teams"]) << sample;
  }
}

TEST(NewBusinessTest, TheBasicLineIsTheOwnersAloneFromNewToPaid) {
  const reducing::Json created = datasetOf(fieldsOn("basic"));
  // The whole array is compared, so a team given to one of these stages would fail the test just
  // as a missing lock would. "confirmed" is the one stage without a lock.
  EXPECT_EQ(created["stages"], reducing::Json::parse(R"([
    {"id": "new", "name": "New", "lock": "new"}, {"id": "confirmed", "name": "Confirmed"},
    {"id": "delivered", "name": "Delivered", "lock": "delivered"}, {"id": "billed", "name": "Billed", "lock": "billed"},
    {"id": "paid", "name": "Paid", "lock": "paid"}])"));
  EXPECT_TRUE(created["teams"].empty());
}

TEST(NewBusinessTest, BlankFieldsAndUnknownLinesAreRefusedAndHostileNamesKeptAsTyped) {
  const std::string longName(2000, 'x');
  struct Case {
    NewBusinessFields fields;
    // Empty when the fields are accepted; `keptName` is then the name expected after loading.
    std::optional<std::string> refusal;
    std::string keptName;
  };
  // Tabs, U+3000 and the no-break space U+00A0 count as blank, while a blank city is accepted.
  // Spaces around a name are trimmed, but what is inside stays: markup, quotes, a text direction
  // mark, emoji and 2000 characters come back unchanged.
  const Case cases[] = {
      {{"", "Indore", "Asha", "basic"}, "Can't create — the business name is blank.", ""},
      {{" \t\u3000 ", "Indore", "Asha", "basic"}, "Can't create — the business name is blank.", ""},
      {{"Asha's Kitchen", "  ", "Asha", "basic"}, std::nullopt, "Asha's Kitchen"},
      {{"Asha's Kitchen", "Indore", "\u00a0", "basic"}, "Can't create — your name is blank.", ""},
      {{"Asha's Kitchen", "Indore", "Asha", "bakery"}, "Can't create — choose a first stage line.", ""},
      {{"Asha's Kitchen", "Indore", "Asha", ""}, "Can't create — choose a first stage line.", ""},
      {{"  Asha's Kitchen ", "Indore", "Asha", "basic"}, std::nullopt, "Asha's Kitchen"},
      {{"<img src=x onerror=alert(1)>", "Indore", "Asha", "basic"}, std::nullopt, "<img src=x onerror=alert(1)>"},
      {{"\u202eAsha \"Kitchen\"", "Indore", "Asha", "basic"}, std::nullopt, "\u202eAsha \"Kitchen\""},
      {{longName, "Indore", "Asha", "basic"}, std::nullopt, longName},
      {{"🍛 Asha 👩🏽‍🍳", "Indore", "Asha", "basic"}, std::nullopt, "🍛 Asha 👩🏽‍🍳"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(newBusinessRefusal(c.fields), c.refusal) << c.fields.name.substr(0, 40);
    // Refused fields are not turned into a dataset, so their `keptName` is never looked at.
    if (c.refusal) continue;
    // Going through the loader shows that quotes in a name are escaped in the dataset text and
    // read back whole.
    const auto loaded = loadDatasetText(newBusinessDatasetText(c.fields), Timestamp(reducing::kLoadedAt));
    ASSERT_TRUE(std::holds_alternative<AppState>(loaded)) << c.fields.name.substr(0, 40);
    EXPECT_EQ(std::get<AppState>(loaded).business.name, c.keptName);
  }
}

// The dumped text is a temporary that lives until the end of this statement, long enough for the
// call.
void send(Session& session, const Json& action) { session.apply(action.dump().c_str()); }

// Needs at least one toast. The reference leads into the session's state, so read it before
// sending the next action.
const std::string& lastToast(const Session& session) { return session.state().toasts.back().text; }

TEST(NewBusinessTest, AnOrderGoesFromNewToPaidOnTheBasicLineWithItsBillAndPayment) {
  Session session(datasetOf(fieldsOn("basic")));
  // A new business has no clients yet, so the order gives its client by name. 480000 paise is the
  // ₹4,800 in the texts below.
  send(session, {{"type", "CREATE_ORDER"}, {"id", "o1"}, {"clientName", "Hotel Shreemaya"}, {"title", "40 lunch tiffins"},
                 {"valuePaise", 480000}, {"due", reducing::kLoadedAt + kMsPerDay}});
  EXPECT_EQ(session.order("o1").stageId, "new");
  for (const char* stage : {"confirmed", "delivered"}) {
    send(session, {{"type", "MOVE_STAGE"}, {"orderId", "o1"}, {"toStageId", stage}});
    EXPECT_EQ(session.order("o1").stageId, stage);
  }
  // No amount is sent: the billed value is taken from the order, and billing itself moves the
  // order to "billed".
  send(session, {{"type", "MARK_BILLED"}, {"orderId", "o1"}, {"billRef", "AK/2026-27/001"}});
  ASSERT_TRUE(session.order("o1").billing.has_value());
  EXPECT_EQ(session.order("o1").billing->billedValuePaise, 480000);
  EXPECT_EQ(session.order("o1").stageId, "billed");

  // Nothing has been paid, so the whole ₹4,800 is due and the order stays where it is.
  send(session, {{"type", "SETTLE"}, {"orderId", "o1"}});
  EXPECT_EQ(lastToast(session), "Can't mark paid — ₹4,800 still due. Record the payment first.");
  EXPECT_EQ(session.order("o1").stageId, "billed");
  send(session, {{"type", "RECORD_PAYMENT"}, {"orderId", "o1"}, {"amountPaise", 480000}, {"method", "UPI"}});
  send(session, {{"type", "SETTLE"}, {"orderId", "o1"}});
  EXPECT_EQ(session.order("o1").stageId, "paid");
  // The refused settling came between the billing and the payment, yet it left no message among
  // these three.
  EXPECT_EQ(reducing::lastTexts(session.order("o1").messages, 3),
            (Texts{"Marked billed — ₹4,800 · ref AK/2026-27/001", "Payment recorded — ₹4,800 UPI", "Moved to Paid"}));
}

// An owner starts on the basic line and takes on the people who do the work.
TEST(NewBusinessTest, StartedOnTheBasicLineSetUpAndAnOrderThroughATeam) {
  Session session(datasetOf({"Asha's Kitchen", "Indore", "Asha", "basic"}));
  // Teams and members draw ids from one counter: Kitchen is t100, Riders t101, then Farida m102,
  // Gopal m103 and Hema m104. A refused addition uses up no number, or the members' ids would be
  // higher.
  send(session, {{"type", "TEAM_ADD"}, {"name", "Kitchen"}, {"colour", "sage"}});
  send(session, {{"type", "TEAM_ADD"}, {"name", "Riders"}});
  // Names are compared without surrounding spaces or case, so " kitchen " clashes with "Kitchen".
  send(session, {{"type", "TEAM_ADD"}, {"name", " kitchen "}});
  EXPECT_EQ(lastToast(session), "Can't add — a team is already called “Kitchen”. Use a different name.");
  send(session, {{"type", "TEAM_RENAME"}, {"id", "t101"}, {"name", "KITCHEN"}});
  EXPECT_EQ(lastToast(session), "Can't rename — a team is already called “Kitchen”. Use a different name.");
  ASSERT_EQ(session.state().teams.size(), 2u);
  EXPECT_EQ(session.state().teams[1].name, "Riders");

  send(session, {{"type", "MEMBER_ADD"}, {"name", "Farida"}, {"role", "Cook"}, {"teamId", "t100"}});
  send(session, {{"type", "MEMBER_ADD"}, {"name", "Gopal"}, {"teamId", "t101"}});
  send(session, {{"type", "MEMBER_ADD"}, {"name", "Hema"}, {"teamId", "t100"}});
  // The owner isn't in `members`, but the owner's name is taken all the same.
  send(session, {{"type", "MEMBER_ADD"}, {"name", "asha"}, {"teamId", "t100"}});
  EXPECT_EQ(lastToast(session), "Can't add — someone is already called “Asha”. Use a different name.");
  send(session, {{"type", "MEMBER_RENAME"}, {"id", "m104"}, {"name", "Farida"}});
  EXPECT_EQ(lastToast(session), "Can't rename — someone is already called “Farida”. Use a different name.");
  EXPECT_EQ(session.state().members.size(), 3u);
  // Hema (m104) doesn't join, which is why the switcher below leaves her out.
  send(session, {{"type", "MEMBER_JOIN"}, {"id", "m102"}});
  send(session, {{"type", "MEMBER_JOIN"}, {"id", "m103"}});
  EXPECT_EQ(field(view(session.state(), "switcher")["options"], "text"),
            (Texts{"Asha · Owner", "Farida · Kitchen", "Gopal · Riders"}));

  // Gives Kitchen a stage, which blocks its removal here and later brings the order into its
  // queue.
  send(session, {{"type", "STAGE_TEAM"}, {"id", "confirmed"}, {"teamId", "t100"}});
  send(session, {{"type", "TEAM_DELETE"}, {"id", "t100"}});
  EXPECT_EQ(lastToast(session), "Can't remove — this team still does stages. Hand them to another team first.");
  EXPECT_EQ(session.state().teams.size(), 2u);

  send(session, {{"type", "CREATE_ORDER"}, {"id", "o1"}, {"clientName", "Hotel Shreemaya"}, {"title", "40 lunch tiffins"},
                 {"valuePaise", 480000}, {"due", reducing::kLoadedAt + kMsPerDay}});
  send(session, {{"type", "MOVE_STAGE"}, {"orderId", "o1"}, {"toStageId", "confirmed"}});
  EXPECT_EQ(lastToast(session), "Kitchen pinged — 40 lunch tiffins is ready for them");

  // From here the actions and the queue are Farida's, as a member of Kitchen.
  send(session, {{"type", "SET_VIEWER"}, {"id", "m102"}});
  const Json queue = view(session.state(), "memberQueue");
  EXPECT_EQ(field(queue["cards"], "orderId"), (Texts{"o1"}));
  EXPECT_EQ(queue["cards"][0]["nextStep"]["label"], "Done — move to Delivered");
  // The request names an order but no team, and still shows up in Kitchen's channel.
  send(session, {{"type", "ADD_REQUEST"}, {"text", "More dal"}, {"detail", ""}, {"amountPaise", 0}, {"urgent", true},
                 {"orderId", "o1"}});
  send(session, {{"type", "SEND_CHANNEL"}, {"teamId", "t100"}, {"text", "Dal is on for the hotel."}});
  const Json channel = view(session.state(), "teamChannel", {{"teamId", "t100"}, {"root", true}});
  EXPECT_EQ(channel["head"]["label"], "Kitchen · Asha's Kitchen");
  const Json entries = view(session.state(), "channelTimeline", {{"teamId", "t100"}})["entries"];
  // The request and the message, in the order sent; the earlier stage move adds no entry.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["card"]["title"], "More dal");
  EXPECT_EQ(entries[1]["text"], "Dal is on for the hotel.");

  // "delivered" was given to no team, so the order leaves Kitchen's queue.
  send(session, {{"type", "MOVE_STAGE"}, {"orderId", "o1"}, {"toStageId", "delivered"}});
  EXPECT_EQ(session.order("o1").stageId, "delivered");
  EXPECT_TRUE(view(session.state(), "memberQueue")["cards"].empty()) << "the kitchen's part is done";
}

}  // namespace
}  // namespace ondaro
