/*
 * Checks the model behind the sheet for a new order: typed fields go in as params, and out come a
 * flag for the button, the action it would send, client suggestions and a note on the first stage.
 * The action is the link to the rest of the program, since a session can apply it unchanged and
 * the inbox then shows the order. Ids come from the fixed drawing clock kDrawnAt, which makes them
 * predictable.
 */
#include <gtest/gtest.h>

#include "time/local_time.h"
#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// Each call loads the sample afresh. The temporary session lives until view has returned its Json
// value, so nothing carries over between calls.
Json sheet(const Json& typed) { return view(Session("kulfi").state(), "newOrderSheet", typed); }

TEST(NewOrderSheetViewTest, CreateNeedsAClientAnOrderAndADueDate) {
  struct Case {
    const char* client;
    const char* title;
    const char* due;
    bool canCreate;
  };
  // Spaces and tabs count as empty for client and title. The due date must have the year-month-day
  // form and also exist: 2026-02-30 has the right shape but is no day.
  const Case cases[] = {
      {"Hotel", "Kulfi", "2026-03-14", true},
      {"", "Kulfi", "2026-03-14", false},
      {" \t ", "Kulfi", "2026-03-14", false},
      {"Hotel", "   ", "2026-03-14", false},
      {"Hotel", "Kulfi", "", false},
      {"Hotel", "Kulfi", "2026-02-30", false},
      {"Hotel", "Kulfi", "14/03/2026", false},
  };
  for (const Case& c : cases) {
    const Json model = sheet({{"client", c.client}, {"title", c.title}, {"due", c.due}});
    const std::string where = std::string(c.client) + "|" + c.title + "|" + c.due;
    EXPECT_EQ(model["canCreate"], c.canCreate) << where;
    // The action is null exactly when the button is off, so a page cannot pick up a half-filled
    // order.
    EXPECT_EQ(model["create"].is_null(), !c.canCreate) << where;
  }
}

TEST(NewOrderSheetViewTest, TheActionItCreates) {
  // Blanks around the client name are ignored only when testing for emptiness; the action carries
  // the text untouched.
  const Json create = sheet({{"client", " joshi caterers "}, {"title", "Paan kulfi × 150"}, {"value", "1,250.50"},
                             {"due", "2026-03-14"}})["create"];
  EXPECT_EQ(create["type"], "CREATE_ORDER");
  EXPECT_EQ(create["id"], "o" + std::to_string(kDrawnAt)) << "thirteen digits of milliseconds";
  EXPECT_EQ(create["clientName"], " joshi caterers ") << "as typed";
  EXPECT_EQ(create["title"], "Paan kulfi × 150");
  // The sheet takes a date without a time, and the action sets it to 18:00 local time. Comparing
  // local fields keeps the expectation free of any UTC offset.
  const CivilTime due = toLocal(create["due"].get<std::int64_t>());
  EXPECT_EQ((std::vector<int>{due.year, due.month, due.day, due.hour, due.minute}),
            (std::vector<int>{2026, 3, 14, 18, 0}));

  struct Case {
    const char* value;
    std::int64_t paise;
  };
  // Rupee text becomes paise, so 99.5 gives 9950. A missing or unreadable value gives 0 and does
  // not hold back the action, unlike the three required fields.
  for (const Case& c : {Case{"", 0}, Case{"abc", 0}, Case{"1250", 125000}, Case{"99.5", 9950}}) {
    EXPECT_EQ(sheet({{"client", "A"}, {"title", "B"}, {"value", c.value}, {"due", "2026-03-14"}})["create"]["valuePaise"],
              c.paise)
        << c.value;
  }
}

TEST(NewOrderSheetViewTest, SuggestsEveryClientAndNamesTheFirstStage) {
  const Json model = sheet(Json::object());
  EXPECT_EQ(model["suggestions"], (Json{"Hotel Sahyadri Grand", "Joshi Caterers", "PMC Staff Canteen", "Kulkarni Wedding"}));
  EXPECT_EQ(model["note"], "Lands in \"New\" — the first stage of your workflow.");

  // The note reads the stage's current name, so a rename shows up although the stage id is still
  // "new".
  Session session("kulfi");
  session.apply(R"({"type": "STAGE_RENAME", "id": "new", "name": "Enquiry"})");
  EXPECT_EQ(view(session.state(), "newOrderSheet")["note"], "Lands in \"Enquiry\" — the first stage of your workflow.");
}

// What the sheet creates lands on top of the inbox, filed under the client whatever
// the letter case it was typed in.
TEST(NewOrderSheetViewTest, CreatedOrderTopsTheInbox) {
  Session session("kulfi");
  const Json create = view(session.state(), "newOrderSheet",
                           {{"client", "JOSHI CATERERS"}, {"title", "Paan kulfi"}, {"due", "2026-03-14"}})["create"];
  session.apply(create.dump().c_str());
  const Json top = view(session.state(), "inbox")["rows"][0];
  EXPECT_EQ(top["id"], create["id"]);
  EXPECT_EQ(top["name"], "Joshi Caterers");
  // The code takes its digits from the order id, here the full clock value.
  EXPECT_EQ(top["code"], "MKH·" + std::to_string(kDrawnAt));
  // Still the four clients of the sample: the name in capitals matched an existing client instead
  // of adding a fifth.
  EXPECT_EQ(session.state().clients.size(), 4u);
}

}  // namespace
}  // namespace ondaro
