/*
 * Checks the model behind an order's menu for moving it back or cancelling it. The page passes the
 * order, the stage picked and the reason typed so far; the model answers with the earlier stages,
 * the reason sheet for the picked stage, and whether confirming is allowed. Money already received
 * changes both paths, because it needs a decision before the order is pulled below billing or
 * cancelled.
 */
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// An empty target stands for no stage picked yet, in which case the model's target is null.
Json actions(const Session& session, const std::string& orderId, const std::string& target = "",
             const std::string& reason = "") {
  return view(session.state(), "orderActions", {{"orderId", orderId}, {"targetStageId", target}, {"reason", reason}});
}

TEST(OrderActionsViewTest, MoveBackOffersEveryEarlierStage) {
  Session session("kulfi");
  // o3 stands at Ready, so the three stages before it are offered in workflow order, its own stage
  // left out.
  EXPECT_EQ(field(actions(session, "o3")["backStages"], "name"), (Texts{"New", "Confirmed", "Making"}));
  EXPECT_EQ(field(actions(session, "o3")["backStages"], "id"), (Texts{"new", "confirmed", "making"}));
  EXPECT_TRUE(actions(session, "o6")["backStages"].empty()) << "nothing before the first stage";
}

// Pulling a paid-into bill below billing asks what happens to the money.
TEST(OrderActionsViewTest, PaymentsBlockOnlyBelowBillingWithMoneyReceived) {
  struct Case {
    const char* setup;  // applied first, may be empty
    const char* order;
    const char* target;
    bool block;
  };
  // The block needs three things together: the order has been billed, money has come in, and the
  // target lies before the billed stage. Each false row lacks one of them; the last row bills o8
  // first, which has received nothing.
  const Case cases[] = {
      {"", "o4", "ready", true},       // billed, ₹4,000 received
      {"", "o4", "delivered", true},   // still below the billed stage
      {"", "o5", "billed", false},     // at the billed stage itself
      {"", "o2", "new", false},        // money received but never billed
      {R"({"type": "MOVE_STAGE", "orderId": "o8", "toStageId": "billed", "billRef": "x"})", "o8", "ready", false},
  };
  for (const Case& c : cases) {
    Session session("kulfi");
    // Tests the first character, so an empty string means no setup.
    if (*c.setup) session.apply(c.setup);
    const Json model = actions(session, c.order, c.target);
    // A null target has no paymentsBlock to read, so the case ends here if the stage was not
    // recognised.
    ASSERT_FALSE(model["target"].is_null()) << c.order << " → " << c.target;
    EXPECT_EQ(model["target"]["paymentsBlock"], c.block) << c.order << " → " << c.target;
  }
}

TEST(OrderActionsViewTest, ReasonSheetTitleAndMoneyOnRecord) {
  Session session("kulfi");
  const Json model = actions(session, "o4", "making");
  EXPECT_EQ(model["target"]["title"], "Reason for moving back to Making");
  EXPECT_EQ(model["received"], "₹4,000 received on this order");
  EXPECT_EQ(model["cancelLine"], "Reason required, goes on the thread. Money on record needs a decision first.");

  const Json none = actions(session, "o1");
  EXPECT_TRUE(none["received"].is_null());
  EXPECT_EQ(none["cancelLine"], "Reason required, goes on the thread.");
  EXPECT_TRUE(none["target"].is_null()) << "no reason sheet open";
  // An unknown stage id is treated like no choice at all and opens no sheet.
  EXPECT_TRUE(actions(session, "o1", "nowhere")["target"].is_null());
}

TEST(OrderActionsViewTest, ConfirmNeedsAReasonThatIsNotBlank) {
  Session session("kulfi");
  // Blank goes beyond ASCII: the fourth case holds a no-break space and an em space and is still
  // refused. A single dash is enough to count as a reason.
  const std::pair<const char*, bool> cases[] = {
      {"", false}, {"   ", false}, {"\t\n", false}, {"\u00a0\u2003", false}, {" QC failed ", true}, {"—", true},
  };
  for (const auto& [reason, enabled] : cases) {
    EXPECT_EQ(actions(session, "o3", "making", reason)["canConfirm"], enabled) << '"' << reason << '"';
  }
}

TEST(OrderActionsViewTest, UnknownOrder) {
  Session session("kulfi");
  // The whole model is compared, so an unknown order yields nothing besides the found flag.
  EXPECT_EQ(actions(session, "o404"), (Json{{"found", false}}));
}

}  // namespace
}  // namespace ondaro
