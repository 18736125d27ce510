/*
 * Checks the model behind the form for starting a business: its labels, the stage lines on offer,
 * which of them is marked and whether creating is allowed. The cases hand the fields filled in so
 * far to `sheet` as view parameters and read the JSON that comes back. The state underneath stays
 * the same, so differences between cases come from the parameters alone.
 */
#include <gtest/gtest.h>

#include "select_fixture.h"
#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

Json sheet(const Json& params) { return view(fixture::workflowState(), "newBusinessSheet", params); }

TEST(NewBusinessSheetViewTest, TheFieldsAndTheLinesEachSayingWhatItBrings) {
  const Json model = sheet(Json::object());
  EXPECT_EQ(model["title"], "Start a new business");
  EXPECT_EQ(model["nameLabel"], "Business name");
  EXPECT_EQ(model["cityLabel"], "City");
  EXPECT_EQ(model["ownerLabel"], "Your name");
  EXPECT_EQ(model["lineLabel"], "First stage line");
  EXPECT_EQ(model["createText"], "Create business");
  // The `selected` lists in the next test follow this order: basic, kulfi, tiffin.
  EXPECT_EQ(field(model["lines"], "key"), (Texts{"basic", "kulfi", "tiffin"}));
  EXPECT_EQ(field(model["lines"], "label"),
            (Texts{"Just the basics", "Like Matka Kulfi House", "Like Annapurna Tiffins"}));
  EXPECT_EQ(field(model["lines"], "detail"),
            (Texts{"New → Confirmed → Delivered → Billed → Paid · you do every stage",
                   "New → Confirmed → Making → Ready → Delivered → Billed → Paid · teams Kitchen, Delivery, Accounts",
                   "New → Confirmed → Cooking → Packed → Out for delivery → Delivered → Billed → Paid · teams Kitchen, "
                   "Riders, Office"}));
}

TEST(NewBusinessSheetViewTest, TheChosenLineIsMarkedAndTheBasicOneUntilAnotherIs) {
  struct Case {
    Json line;
    std::vector<bool> selected;
  };
  // No choice, empty text and a value that isn't text fall back to the basic line, but an unknown
  // key marks nothing: "bakery" gives three falses.
  const Case cases[] = {
      {nullptr, {true, false, false}},
      {"", {true, false, false}},
      {"tiffin", {false, false, true}},
      {"bakery", {false, false, false}},
      {42, {true, false, false}},
  };
  for (const Case& c : cases) {
    Json params = Json::object();
    params["line"] = c.line;
    const Json model = sheet(params);
    std::vector<bool> selected;
    for (const Json& line : model["lines"]) selected.push_back(line["selected"]);
    EXPECT_EQ(selected, c.selected) << c.line;
  }
}

TEST(NewBusinessSheetViewTest, CreatesOnlyOnceTheBusinessTheCityAndTheOwnerAreNamed) {
  struct Case {
    Json params;
    bool canCreate;
  };
  // Name and owner need more than white space, and the wide space U+3000 counts as white space. An
  // empty city doesn't hold creation back, nor does a missing line; the unknown "bakery" does.
  const Case cases[] = {
      {Json::object(), false},
      {{{"name", "Asha's Kitchen"}, {"city", "Indore"}}, false},
      {{{"name", "Asha's Kitchen"}, {"city", "Indore"}, {"owner", "  "}}, false},
      {{{"name", "\u3000"}, {"city", "Indore"}, {"owner", "Asha"}}, false},
      {{{"name", "Asha's Kitchen"}, {"city", ""}, {"owner", "Asha"}}, true},
      {{{"name", "Asha's Kitchen"}, {"city", "Indore"}, {"owner", "Asha"}, {"line", "bakery"}}, false},
      {{{"name", "Asha's Kitchen"}, {"city", "Indore"}, {"owner", "Asha"}}, true},
      {{{"name", "<b>Asha</b>"}, {"city", "\u202eIndore"}, {"owner", "🍛"}, {"line", "kulfi"}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(sheet(c.params)["canCreate"], c.canCreate) << c.params;
}

}  // namespace
}  // namespace ondaro
