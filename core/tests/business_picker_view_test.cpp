/*
 * Checks the list of businesses the `businessPicker` view offers. The two samples come first, then
 * the kept businesses, then the loaded one if neither group holds it, with the open one marked.
 * The parameters say what is open and what the window can do, and they decide which offers
 * (keeping a copy, starting anew, importing a file) are given and which are null. The state
 * supplies the name and city for the row that no list has.
 */
#include <gtest/gtest.h>

#include "select_fixture.h"
#include "view_fixture.h"

namespace ondaro {
namespace {

using Json = nlohmann::json;

// The time is fixed at 0, so the expected rows cannot vary with the clock.
Json picker(const AppState& state, const Json& params) {
  return viewing::viewTree("businessPicker", state, params, Timestamp(0)).value();
}

TEST(BusinessPickerViewTest, TheTwoSamplesWithTheCurrentOneMarked) {
  const AppState state = fixture::workflowState();
  const Json kulfi = {{"key", "kulfi"}, {"name", "Matka Kulfi House"}, {"tagline", "Kulfi & ice cream · Pune"},
                      {"initials", "MK"}, {"open", "?demo=kulfi"}};
  const Json tiffin = {{"key", "tiffin"}, {"name", "Annapurna Tiffins"}, {"tagline", "Tiffin service · Nashik"},
                       {"initials", "AT"}, {"open", "?demo=tiffin"}};
  struct Case {
    Json params;
    bool kulfiCurrent;
  };
  // With `current` missing or empty, the kulfi sample counts as the open one.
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
    EXPECT_EQ(view["keepCopy"], nullptr) << "a window that cannot keep a business offers no copy";
    EXPECT_EQ(view["startNew"], nullptr) << "nor a new business";
  }
}

TEST(BusinessPickerViewTest, OffersAnImportWhereAFileCanBeReadAndKept) {
  const AppState state = fixture::workflowState();
  struct Case {
    const char* what;
    Json params;
    Json importFile;
    Json importProblem;
  };
  const Json loaderRefusal = {{"fileName", "kulfi.json"}, {"message", "the dataset has no \"stages\" member"}};
  // The import is offered on `canImport` alone. A refusal is shown if it is an object with a
  // message; a file name is put before the message when there is one, and is isolated if it holds
  // a character that turns the line. Anything less gives null rather than half a sentence.
  const Case cases[] = {
      {"in a plain browser", Json::object(), nullptr, nullptr},
      {"a window that can keep", {{"canKeep", true}, {"canImport", true}}, "Import a business…", nullptr},
      {"a file the loader refused", {{"canImport", true}, {"importFailure", loaderRefusal}}, "Import a business…",
       "This file could not be imported: kulfi.json — the dataset has no \"stages\" member"},
      {"a name that turns the line", {{"canImport", true}, {"importFailure", {{"fileName", "a\u202Enosj.exe"}, {"message", "m"}}}},
       "Import a business…", "This file could not be imported: \u2068a\u202Enosj.exe\u2069 — m"},
      {"a file the host could not read", {{"canImport", true}, {"importFailure", {{"message", "“big.json” is larger than 64 MB"}}}},
       "Import a business…", "This file could not be imported: “big.json” is larger than 64 MB"},
      {"a refusal without words", {{"canImport", true}, {"importFailure", {{"fileName", "x.json"}}}}, "Import a business…", nullptr},
      {"a refusal not an object", {{"canImport", true}, {"importFailure", "x"}}, "Import a business…", nullptr},
  };
  for (const Case& c : cases) {
    const Json view = picker(state, c.params);
    EXPECT_EQ(view["importFile"], c.importFile) << c.what;
    EXPECT_EQ(view["importProblem"], c.importProblem) << c.what;
  }
}

TEST(BusinessPickerViewTest, AnotherDatasetIsAThirdRowWithTheLoadedBusiness) {
  AppState state = fixture::workflowState();
  // The initials are the first characters of the first two words, in capitals: here the words
  // begin with < and s, which gives <S. The name itself is carried unchanged.
  state.business = {"<img src=x onerror=alert(1)> Dhaba", "Raj", "Indore"};
  const Json rows = picker(state, {{"current", "dhaba"}})["rows"];
  // Fatal, as the third row is read below and a const Json array must not be indexed past its end.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(rows[0]["current"].get<bool>());
  EXPECT_FALSE(rows[1]["current"].get<bool>());
  EXPECT_EQ(rows[2], (Json{{"key", "dhaba"},
                           {"name", "<img src=x onerror=alert(1)> Dhaba"},
                           {"tagline", "Indore"},
                           {"initials", "<S"},
                           {"open", "?demo=dhaba"},
                           {"current", true}}));
}

// The id goes into the address unescaped, so this helper suits plain ids only.
Json keptRow(const std::string& id, const std::string& name, const std::string& city, const std::string& initials,
             bool current) {
  return {{"key", "kept:" + id}, {"name", name},   {"tagline", city}, {"initials", initials},
          {"open", "?business=" + id}, {"current", current}};
}

TEST(BusinessPickerViewTest, KeptBusinessesFollowTheSamplesAndTheOpenOneIsMarked) {
  AppState state = fixture::workflowState();
  // The same name as the sample and as the kept a1, so a row can be marked current only by its key
  // or id, not by its name. It is also what the row for zz has to show, since the list has nothing
  // on it.
  state.business = {"Matka Kulfi House", "Meera", "Pune"};
  const Json kept = Json::array({{{"id", "a1"}, {"name", "Matka Kulfi House"}, {"city", "Pune"}},
                                 {{"id", "b2"}, {"name", "रसोई घर"}, {"city", "Indore"}},
                                 // not whole rows: left out
                                 {{"id", ""}, {"name", "No id"}},
                                 {{"id", "c3"}, {"name", 4}},
                                 "d4"});
  struct Case {
    std::string keptId;
    std::string current;
    Json expectedKept;
    bool kulfiCurrent;
  };
  // With a kept business open, the empty `current` no longer means kulfi, as it does in the first
  // test.
  const Case cases[] = {
      // on a sample, the kept ones are all offered, none current
      {"", "kulfi", Json::array({keptRow("a1", "Matka Kulfi House", "Pune", "MK", false),
                                 keptRow("b2", "रसोई घर", "Indore", "रघ", false)}), true},
      // on a kept copy of kulfi, only the copy is current, not the sample
      {"a1", "", Json::array({keptRow("a1", "Matka Kulfi House", "Pune", "MK", true),
                              keptRow("b2", "रसोई घर", "Indore", "रघ", false)}), false},
      // a kept business the list does not hold (its file moved away) still shows, last
      {"zz", "", Json::array({keptRow("a1", "Matka Kulfi House", "Pune", "MK", false),
                              keptRow("b2", "रसोई घर", "Indore", "रघ", false),
                              keptRow("zz", "Matka Kulfi House", "Pune", "MK", true)}), false},
  };
  for (const auto& c : cases) {
    const Json view = picker(state, {{"kept", kept}, {"keptId", c.keptId}, {"current", c.current}, {"canKeep", true}});
    const Json& rows = view["rows"];
    ASSERT_EQ(rows.size(), 2 + c.expectedKept.size()) << c.keptId;
    EXPECT_EQ(rows[0]["current"], c.kulfiCurrent) << c.keptId;
    EXPECT_FALSE(rows[1]["current"].get<bool>()) << c.keptId;
    EXPECT_EQ(Json(std::vector<Json>(rows.begin() + 2, rows.end())), c.expectedKept) << c.keptId;
    EXPECT_EQ(view["keepCopy"], "Keep a copy of this business");
    EXPECT_EQ(view["startNew"], "Start a new business");
  }
}

TEST(BusinessPickerViewTest, AKeptIdIsOneQueryValueWhateverItHolds) {
  const AppState state = fixture::workflowState();
  // Unescaped, the & would begin a second parameter and the # would end the query, so the id would
  // be cut to a. Escaped they are %26 and %23, with %3D for = and %2F for the slash.
  const Json view = picker(state, {{"kept", Json::array({{{"id", "a&demo=x/#y"}, {"name", "Odd"}, {"city", ""}}})}});
  EXPECT_EQ(view["rows"][2]["open"], "?business=a%26demo%3Dx%2F%23y");
}

}  // namespace
}  // namespace ondaro
