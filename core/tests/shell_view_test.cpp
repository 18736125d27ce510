/*
 * Checks the view models around the pages: navigation with its badges and current entry, the
 * persona switcher, the toast and the kept status. Most tests load the kulfi sample into a real
 * store through SamplePage, dispatch actions written as JSON and compare the JSON tree that
 * viewTree makes from the state at that moment; the others hand viewTree a state built in code or
 * a changed dataset. Actions build on one another within a page, so the order of dispatches and
 * checks matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "load/initial_state.h"
#include "reduce/decode_action.h"
#include "select_fixture.h"
#include "store/state_store.h"
#include "view_fixture.h"

namespace ondaro {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t kLoadedAt = 1'765'000'000'000;

// The page's view of one sample: actions go in as JSON, view models come out.
class SamplePage {
 public:
  // The clock handed to the store is fixed, so runs repeat exactly, and stands one second past the
  // load, so a time taken from it is later than anything stamped with the load time itself.
  explicit SamplePage(const std::string& sample) : store_(load(sample), [] { return Timestamp(kLoadedAt + 1000); }) {}

  // ASSERT_TRUE returns from this function only: after an action that does not decode, the test is
  // marked as failed but its remaining lines still run. The macro also needs the function to
  // return void.
  void dispatch(const char* actionJson) {
    auto action = decodeAction(nlohmann::ordered_json::parse(actionJson));
    ASSERT_TRUE(action.has_value()) << actionJson;
    store_.dispatch(*action);
  }

  // Reads the store's state afresh on each call, so a view taken after a dispatch shows its
  // effect. When viewTree gives no tree for the name, the result is JSON null.
  Json view(std::string_view name, const Json& params = Json::object()) const {
    return viewing::viewTree(name, store_.state(), params, Timestamp(kLoadedAt)).value_or(Json());
  }

  // Label → badge text ("" for none) of every navigation entry, in order.
  std::vector<std::pair<std::string, std::string>> badges() const {
    std::vector<std::pair<std::string, std::string>> result;
    const Json navigation = view("navigation", {{"path", "/"}});
    for (const auto& entry : navigation["entries"]) {
      result.emplace_back(entry["label"], entry["badge"].is_null() ? "" : entry["badge"].get<std::string>());
    }
    return result;
  }

 private:
  // Static because it runs while store_ is being initialised, before the page is complete.
  // std::get throws std::bad_variant_access if the loader returned anything but a state, so a
  // sample that does not load fails the test before its first check.
  static AppState load(const std::string& sample) {
    std::ifstream in(std::string(ONDARO_DEMOS_DIR) + "/" + sample + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return std::get<AppState>(loadDatasetText(text.str(), Timestamp(kLoadedAt)));
  }

  StateStore store_;
};

using Badges = std::vector<std::pair<std::string, std::string>>;

TEST(ShellViewTest, KulfiNavigationAndBadgesPerPersona) {
  struct Case {
    const char* viewer;
    Badges badges;
  };
  const Case cases[] = {
      // Unread for Meera: o1 two, o3 one, o8 one; the delivery channel one.
      {"owner", {{"Home", "4"}, {"Teams", "1"}, {"Clients", ""}, {"Books", ""}}},
      // The kitchen can move o1, o2 and o3 on; Suresh has read the kitchen channel up
      // to his own message, Lata has read none of it.
      {"m-suresh", {{"Queue", "3"}, {"Team", "1"}, {"Requests", ""}}},
      {"m-lata", {{"Queue", "3"}, {"Team", "2"}, {"Requests", ""}}},
      {"m-ravi", {{"Queue", "1"}, {"Team", ""}, {"Requests", ""}}},
      // Accounts can bill o4 on, but nothing moves past Paid, the last stage.
      {"m-anjali", {{"Queue", "1"}, {"Team", ""}, {"Requests", ""}}},
  };
  for (const auto& c : cases) {
    // A new page for each case, so that the viewer is the only thing that differs between them.
    SamplePage page("kulfi");
    page.dispatch((R"({"type": "SET_VIEWER", "id": ")" + std::string(c.viewer) + "\"}").c_str());
    EXPECT_EQ(page.badges(), c.badges) << c.viewer;
  }
}

// Reading o1 takes its two unread messages off Home, 4 to 2, and reading the delivery channel
// clears the 1 on Teams. Reading the kitchen channel clears the 2 that m-lata starts with. Back at
// the owner the first figures return, so marks set before a switch must not outlive it.
TEST(ShellViewTest, OpeningThreadsDropsTheBadgesAndSwitchingPersonaBringsThemBack) {
  SamplePage page("kulfi");
  page.dispatch(R"({"type": "SET_SEEN", "key": "o:o1"})");
  page.dispatch(R"({"type": "SET_SEEN", "key": "c:delivery"})");
  EXPECT_EQ(page.badges(), (Badges{{"Home", "2"}, {"Teams", ""}, {"Clients", ""}, {"Books", ""}}));

  page.dispatch(R"({"type": "SET_VIEWER", "id": "m-lata"})");
  page.dispatch(R"({"type": "SET_SEEN", "key": "c:kitchen"})");
  EXPECT_EQ(page.badges(), (Badges{{"Queue", "3"}, {"Team", ""}, {"Requests", ""}}));

  page.dispatch(R"({"type": "SET_VIEWER", "id": "owner"})");
  EXPECT_EQ(page.badges(), (Badges{{"Home", "4"}, {"Teams", "1"}, {"Clients", ""}, {"Books", ""}}));
}

TEST(ShellViewTest, AMemberWithoutAMovableStageHasNoQueueBadge) {
  AppState state = fixture::workflowState();
  std::vector<Order> orders;
  // The id is made from the size before the push, which gives o0, o1 and o2. Two orders stand at
  // the last stage, where there is nowhere to go, and one at new, which no team in the fixture
  // owns, so each viewer below must get a null badge and not a zero.
  for (const char* stage : {"paid", "paid", "new"}) orders.push_back(fixture::order("o" + std::to_string(orders.size()), stage));
  state.orders = List<Order>(orders);
  // Accounts owns only Billed and the last stage; packing owns nothing; Ghost's team is gone.
  for (const char* viewer : {"m-anjali", "m-pooja", "m-ghost"}) {
    auto entries = viewing::viewTree("navigation", fixture::viewedBy(state, viewer), {{"path", "/"}}, Timestamp(0)).value();
    EXPECT_TRUE(entries["entries"][0]["badge"].is_null()) << viewer;
  }
}

TEST(ShellViewTest, NavigationEntriesCarryPathIconAndTheCurrentPage) {
  SamplePage page("kulfi");
  const auto entries = page.view("navigation", {{"path", "/"}})["entries"];
  ASSERT_EQ(entries.size(), 4u);
  const std::pair<const char*, const char*> expected[] = {
      {"/", "round-speech-bubble"}, {"/teams", "two-people"}, {"/clients", "contact-card"}, {"/books", "calculator"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(entries[i]["path"], expected[i].first);
    EXPECT_EQ(entries[i]["icon"], expected[i].second);
  }

  // The current entry goes by the whole first part of the path, without regard to case:
  // /TEAMS/Kitchen counts as Teams, /teamsx does not. Home and Queue are current at / alone, so an
  // order's page marks nothing, and a path without an entry for this viewer, such as /requests for
  // the owner, marks nothing either.
  struct Case {
    const char* viewer;
    const char* path;
    const char* active;  // the label of the one current entry, or "" for none
  };
  const Case cases[] = {
      {"owner", "/", "Home"},           {"owner", "/order/o3", ""},      {"owner", "/teams", "Teams"},
      {"owner", "/teams/kitchen", "Teams"}, {"owner", "/TEAMS/Kitchen", "Teams"}, {"owner", "/teamsx", ""},
      {"owner", "/requests", ""},       {"owner", "/Books", "Books"},    {"owner", "/workflow", ""},
      {"m-ravi", "/", "Queue"},         {"m-ravi", "/order/o8", ""},     {"m-ravi", "/teams/kitchen", "Team"},
      {"m-ravi", "/requests", "Requests"},
  };
  for (const auto& c : cases) {
    page.dispatch((R"({"type": "SET_VIEWER", "id": ")" + std::string(c.viewer) + "\"}").c_str());
    std::string active;
    const Json navigation = page.view("navigation", {{"path", c.path}});
    for (const auto& entry : navigation["entries"]) {
      // Labels are joined instead of overwritten, so two current entries would show up as, say,
      // HomeTeams and fail the comparison.
      if (entry["active"].get<bool>()) active += entry["label"].get<std::string>();
    }
    EXPECT_EQ(active, c.active) << c.viewer << " at " << c.path;
  }
}

// The business screen is for a business of one's own: a sample's navigation is left as it was.
TEST(ShellViewTest, OnlyAKeptBusinessListsTheBusinessScreenForTheOwner) {
  SamplePage page("kulfi");
  // A star after a label marks the current entry. The path is /business throughout, so without
  // that entry no label has a star, and a member gets neither the entry nor a star even when kept
  // is true.
  const auto labels = [&page](bool kept) {
    std::vector<std::string> seen;
    const Json navigation = page.view("navigation", {{"path", "/business"}, {"kept", kept}});
    for (const auto& entry : navigation["entries"]) {
      seen.push_back(entry["label"].get<std::string>() + (entry["active"].get<bool>() ? "*" : ""));
    }
    return seen;
  };
  EXPECT_EQ(labels(false), (std::vector<std::string>{"Home", "Teams", "Clients", "Books"}));
  EXPECT_EQ(labels(true), (std::vector<std::string>{"Home", "Teams", "Clients", "Books", "Business*"}));
  page.dispatch(R"({"type": "SET_VIEWER", "id": "m-ravi"})");
  EXPECT_EQ(labels(true), (std::vector<std::string>{"Queue", "Team", "Requests"}));
}

TEST(ShellViewTest, SwitcherOffersTheOwnerThenJoinedMembersWithTheirTeams) {
  SamplePage page("kulfi");
  const Json switcher = page.view("switcher");
  EXPECT_EQ(switcher["label"], "Demo · viewing as");
  EXPECT_EQ(switcher["viewer"], "owner");
  const Json expected = Json::parse(R"([
    {"id": "owner", "text": "Meera · Owner"},
    {"id": "m-suresh", "text": "Suresh · Kitchen"},
    {"id": "m-lata", "text": "Lata · Kitchen"},
    {"id": "m-ravi", "text": "Ravi · Delivery"},
    {"id": "m-anjali", "text": "Anjali · Accounts"}])");
  // Comparing the whole array also pins the order of the options and rules out extra members or
  // extra keys.
  EXPECT_EQ(switcher["options"], expected);

  page.dispatch(R"({"type": "SET_VIEWER", "id": "m-ravi"})");
  EXPECT_EQ(page.view("switcher")["viewer"], "m-ravi");
}

TEST(ShellViewTest, AMemberWhoseTeamIsGoneHasNothingAfterTheDot) {
  const auto switcher = viewing::viewTree("switcher", fixture::workflowState(), Json::object(), Timestamp(0)).value();
  // The owner takes place 0 and the joined members follow in the fixture's order, so m-ghost, the
  // fifth member, is option 5. Leaving out the pending one makes six options from seven people.
  EXPECT_EQ(switcher["options"][5], (Json{{"id", "m-ghost"}, {"text", "Ghost · "}}));
  EXPECT_EQ(switcher["options"].size(), 6u) << "Imran is pending and must not be offered";
}

// A name that could turn the direction of the text is wrapped in U+2068 and U+2069, so that it
// cannot reorder the dot and the words after it. The team name here carries a U+2069 of its own,
// which would close the wrapping early; a second U+2068 in front pairs with it, and the last
// U+2069 then closes the outer one.
TEST(ShellViewTest, SwitcherNamesThatRunRightToLeftStayInsideTheirPlace) {
  Json dataset = reducing::sampleJson("kulfi");
  dataset["business"]["ownerName"] = "\u202eMeera";
  dataset["members"][0]["name"] = "\u05d3\u05d5\u05d3";
  dataset["teams"][0]["name"] = "Kitchen\u2069\u202e";
  const Json options = viewing::viewTree("switcher", *reducing::loadState(dataset), Json::object(), Timestamp(0)).value()["options"];
  EXPECT_EQ(options[0]["text"], "\u2068\u202eMeera\u2069 · Owner");
  EXPECT_EQ(options[1]["text"], "\u2068\u05d3\u05d5\u05d3\u2069 · \u2068\u2068Kitchen\u2069\u202e\u2069");
  EXPECT_EQ(options[3]["text"], "Ravi · Delivery") << "names that keep their direction stay as they are";
  EXPECT_EQ(options[2]["text"], "Lata · \u2068\u2068Kitchen\u2069\u202e\u2069");
}

// Moving o6 to confirmed queues a toast for the kitchen. It survives each change of viewer, so the
// label follows who is looking: the owner and a delivery member see it waiting, a kitchen member
// does not. Dismissing it clears the label.
TEST(ShellViewTest, APingWaitsForEveryoneButTheTeamItIsFor) {
  SamplePage page("kulfi");
  page.dispatch(R"({"type": "MOVE_STAGE", "orderId": "o6", "toStageId": "confirmed"})");
  const char* waiting = "Demo · viewing as · ping waiting";
  EXPECT_EQ(page.view("switcher")["label"], waiting);
  page.dispatch(R"({"type": "SET_VIEWER", "id": "m-suresh"})");
  EXPECT_EQ(page.view("switcher")["label"], "Demo · viewing as");
  page.dispatch(R"({"type": "SET_VIEWER", "id": "m-ravi"})");
  EXPECT_EQ(page.view("switcher")["label"], waiting);
  page.dispatch(R"({"type": "DISMISS_TOAST"})");
  EXPECT_EQ(page.view("switcher")["label"], "Demo · viewing as");
}

TEST(ShellViewTest, AKeptBusinessIsNotCalledADemo) {
  SamplePage page("kulfi");
  page.dispatch(R"({"type": "MOVE_STAGE", "orderId": "o6", "toStageId": "confirmed"})");
  const Json kept = Json{{"kept", true}};
  EXPECT_EQ(page.view("switcher", kept)["label"], "Viewing as · ping waiting");
  page.dispatch(R"({"type": "DISMISS_TOAST"})");
  EXPECT_EQ(page.view("switcher", kept)["label"], "Viewing as");
  EXPECT_EQ(page.view("switcher", Json{{"kept", "yes"}})["label"], "Demo · viewing as") << "only true says kept";
}

TEST(ShellViewTest, ToastViewShowsTheHeadOfTheQueueWithItsCloseMark) {
  SamplePage page("kulfi");
  EXPECT_TRUE(page.view("toast")["text"].is_null());
  page.dispatch(R"({"type": "MOVE_STAGE", "orderId": "o6", "toStageId": "confirmed"})");
  // The second move queues behind the first, so the text still speaks of o6 until one dismissal
  // brings o1 to the head; the next leaves the queue empty and the text null.
  page.dispatch(R"({"type": "MOVE_STAGE", "orderId": "o1", "toStageId": "ready"})");
  EXPECT_EQ(page.view("toast")["text"], "Kitchen pinged — Paan kulfi — 150 pcs for a housewarming is ready for them ✕");
  page.dispatch(R"({"type": "DISMISS_TOAST"})");
  EXPECT_EQ(page.view("toast")["text"],
            "Kitchen pinged — Malai and kesar pista matka kulfi — 320 pcs for Sunday brunch is ready for them ✕");
  page.dispatch(R"({"type": "DISMISS_TOAST"})");
  EXPECT_TRUE(page.view("toast")["text"].is_null());
}

TEST(ShellViewTest, KeptStatusSaysWhatTheHostCouldNotKeepAndNothingOtherwise) {
  SamplePage page("kulfi");
  // A missing, an empty and a null failure all have to give a null text. nlohmann::json reads the
  // nested braces as an object with the one member failure.
  const struct {
    Json params;
    Json text;
  } cases[] = {
      {Json::object(), nullptr},
      {{{"failure", ""}}, nullptr},
      {{{"failure", nullptr}}, nullptr},
      {{{"failure", "the actions were not kept: disk I/O error"}},
       "Changes are not being saved: the actions were not kept: disk I/O error"},
  };
  for (const auto& c : cases) EXPECT_EQ(page.view("keptStatus", c.params)["text"], c.text) << c.params;
}

}  // namespace
}  // namespace ondaro
