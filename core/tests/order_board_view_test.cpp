/*
 * Checks how the order board turns workflow stages into columns and cards. The position of the
 * delivered stage decides the layout: the first two stages share Incoming, later ones up to
 * delivered get a column each, and everything after delivered falls under Billing. The tests
 * reshape the workflow through session actions and draw the board again, so the columns must
 * follow the current stage order and not fixed names. Card limits and the unread dot are checked
 * on the same model.
 */
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// Each column as its title and the ids of its cards.
std::vector<std::pair<std::string, Texts>> columnsOf(const AppState& state) {
  std::vector<std::pair<std::string, Texts>> columns;
  const Json board = view(state, "orderBoard");
  for (const Json& column : board["columns"]) {
    columns.emplace_back(column["title"], field(column["cards"], "id"));
    // Without limits every card is drawn, so the count must match. EXPECT is used because the
    // ASSERT macros return without a value and do not compile in a function that returns one.
    EXPECT_EQ(column["count"], column["cards"].size());
  }
  return columns;
}

using Columns = std::vector<std::pair<std::string, Texts>>;

TEST(OrderBoardViewTest, ColumnsFromTheDeliveredStage) {
  struct Case {
    const char* name;
    std::vector<const char*> moves;  // stages moved one place down, in turn
    Columns columns;
  };
  // The order of the moves matters, as each shifts a stage by a single place. In the last case
  // ready passes delivered first, then making, then confirmed, leaving new, delivered, confirmed,
  // making, ready. Delivered is then one of the first two stages, so it joins Incoming and has no
  // column of its own.
  const Case cases[] = {
      {"as loaded",
       {},
       {{"Incoming", {"o2", "o6"}}, {"Making", {"o1"}}, {"Ready", {"o3"}}, {"Delivered", {"o8"}},
        {"Billing", {"o4", "o5"}}}},
      {"an unlocked stage moved after delivered falls under Billing",
       {"ready"},
       {{"Incoming", {"o2", "o6"}}, {"Making", {"o1"}}, {"Delivered", {"o8"}}, {"Billing", {"o3", "o4", "o5"}}}},
      {"delivered at position 1",
       {"ready", "making", "confirmed"},
       {{"Incoming", {"o6", "o8"}}, {"Billing", {"o1", "o2", "o3", "o4", "o5"}}}},
  };
  for (const Case& c : cases) {
    Session session("kulfi");
    for (const char* stage : c.moves) {
      // A dir of 1 moves the stage one place later in the workflow.
      session.apply((Json{{"type", "STAGE_MOVE"}, {"id", stage}, {"dir", 1}}).dump().c_str());
    }
    EXPECT_EQ(columnsOf(session.state()), c.columns) << c.name;
  }
}

TEST(OrderBoardViewTest, TiffinAndANewStage) {
  const Json tiffin = view(Session("tiffin").state(), "orderBoard");
  EXPECT_EQ(field(tiffin["columns"], "title"), (Texts{"Incoming", "Cooking", "Packed", "Out for delivery", "Delivered", "Billing"}));

  Session session("kulfi");
  session.apply(R"({"type": "STAGE_ADD", "name": "Tasting", "afterId": "ready"})");
  // Index 3 follows Incoming, Making and Ready, which is where a stage added after "ready"
  // belongs.
  const Json tasting = view(session.state(), "orderBoard")["columns"][3];
  EXPECT_EQ(tasting["title"], "Tasting");
  EXPECT_EQ(tasting["count"], 0) << "an empty column still shows its head";
}

TEST(OrderBoardViewTest, CardsAndTheirLimit) {
  Session session("kulfi");
  const Json incoming = view(session.state(), "orderBoard")["columns"][0];
  const Json card = incoming["cards"][0];
  // Comparing the whole object fixes the set of keys. The unread and title values are taken from
  // the card itself, so they are left open here.
  EXPECT_EQ(card, (Json{{"id", "o2"},
                        {"path", "/order/o2"},
                        {"code", "MKH·02"},
                        {"unread", card["unread"]},
                        {"client", "Joshi Caterers"},
                        {"title", card["title"]},
                        {"due", "due 11 Dec"}}));

  // Limits go by column position: one card for the first, none for the second, and nothing said
  // about the third. The count stays at the full 2 while one card is drawn, and that gap is what
  // sets "more".
  const Json limited = view(session.state(), "orderBoard", {{"limits", {1, 0}}})["columns"];
  EXPECT_EQ(field(limited[0]["cards"], "id"), (Texts{"o2"}));
  EXPECT_EQ(limited[0]["count"], 2);
  EXPECT_EQ(limited[0]["more"], true);
  EXPECT_TRUE(limited[1]["cards"].empty());
  EXPECT_EQ(limited[2]["cards"].size(), 1u) << "a column the page did not list draws its first cards";
  EXPECT_EQ(limited[2]["more"], false);
}

TEST(OrderBoardViewTest, TheUnreadDotGoesOnceTheThreadIsSeen) {
  Session session("kulfi");
  // Draws the board anew at each call, so the reading after SET_SEEN shows the changed state.
  auto making = [&] { return view(session.state(), "orderBoard")["columns"][1]["cards"][0]; };
  ASSERT_EQ(making()["id"], "o1");
  EXPECT_EQ(making()["unread"], true);
  // The seen key of an order thread is "o:" followed by the order id.
  session.apply(R"({"type": "SET_SEEN", "key": "o:o1"})");
  EXPECT_EQ(making()["unread"], false);
}

}  // namespace
}  // namespace ondaro
