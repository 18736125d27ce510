#include <gtest/gtest.h>

#include "select_fixture.h"
#include "view_fixture.h"

namespace ondaro {
namespace {

using Json = nlohmann::json;

Json picker(const AppState& state, const Json& params) {
  return viewing::viewTree("businessPicker", state, params, Timestamp(0)).value();
}

TEST(BusinessPickerViewTest, TheTwoSamplesWithTheCurrentOneMarked) {
  const AppState state = fixture::workflowState();
  const Json kulfi = {{"key", "kulfi"}, {"name", "Matka Kulfi House"}, {"tagline", "Kulfi & ice cream · Pune"},
                      {"initials", "MK"}};
  const Json tiffin = {{"key", "tiffin"}, {"name", "Annapurna Tiffins"}, {"tagline", "Tiffin service · Nashik"},
                       {"initials", "AT"}};
  struct Case {
    Json params;
    bool kulfiCurrent;
  };
  const Case cases[] = {
      {Json::object(), true}, {{{"current", ""}}, true}, {{{"current", "kulfi"}}, true}, {{{"current", "tiffin"}}, false}};
  for (const auto& c : cases) {
    const Json view = picker(state, c.params);
    Json expectedKulfi = kulfi, expectedTiffin = tiffin;
    expectedKulfi["current"] = c.kulfiCurrent;
    expectedTiffin["current"] = !c.kulfiCurrent;
    EXPECT_EQ(view["rows"], Json::array({expectedKulfi, expectedTiffin})) << c.params;
    EXPECT_EQ(view["heading"], "Your businesses");
    EXPECT_EQ(view["note"], "Switching keeps you signed in as the owner.");
  }
}

TEST(BusinessPickerViewTest, AnotherDatasetIsAThirdRowWithTheLoadedBusiness) {
  AppState state = fixture::workflowState();
  state.business = {"<img src=x onerror=alert(1)> Dhaba", "Raj", "Indore"};
  const Json rows = picker(state, {{"current", "dhaba"}})["rows"];
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(rows[0]["current"].get<bool>());
  EXPECT_FALSE(rows[1]["current"].get<bool>());
  EXPECT_EQ(rows[2], (Json{{"key", "dhaba"},
                           {"name", "<img src=x onerror=alert(1)> Dhaba"},
                           {"tagline", "Indore"},
                           {"initials", "<S"},
                           {"current", true}}));
}

}  // namespace
}  // namespace ondaro
