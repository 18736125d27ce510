/*
 * Exercises the models behind the business settings screen and its two sheets for adding a team or
 * a person. A Session is started from the sample or from an altered dataset, changed by actions
 * given as JSON text, and viewed again, since a model is built from one state and does not follow
 * later changes. The sheets close the circle: the action in their add member is decoded, applied
 * to the same session, and its effect read from the state. Ids made during a run are counted, so
 * the order in which a test adds things matters.
 */
#include <gtest/gtest.h>

#include "reduce/decode_action.h"
#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// Passes no parameters, so a test of members that depend on them, such as exportNote, has to call
// viewTree() itself.
Json settings(const AppState& state) { return view(state, "businessSettings"); }

// Returns a copy of the first match and throws when there is none, so a missing row ends the test
// with its key and value named. The rows up to the match must carry the key, because a const JSON
// object can't be indexed by a key it lacks.
Json rowWith(const Json& rows, const char* key, const std::string& value) {
  for (const Json& row : rows) {
    if (row[key] == value) return row;
  }
  throw std::runtime_error("no row with " + std::string(key) + " " + value);
}

// Here the id is compared as JSON, so null would find the group of people without a team, which
// rowWith() can't look for with its text value.
Json groupOf(const Json& model, const Json& teamId) {
  for (const Json& group : model["groups"]) {
    if (group["teamId"] == teamId) return group;
  }
  throw std::runtime_error("no group for " + teamId.dump());
}

// Expected values come straight from the sample: Kitchen holds Suresh and Lata and does the stages
// confirmed, making and ready, hence "2 people · does 3 stages".
TEST(BusinessSettingsViewTest, KulfiFieldsTeamsAndPeople) {
  Session session("kulfi");
  const Json model = settings(session.state());
  EXPECT_EQ(model["title"], "Business");
  EXPECT_EQ(model["sub"], "Matka Kulfi House");
  // type and field tell the page what to send: BUSINESS_RENAME with the field name becomes
  // {"type": "BUSINESS_RENAME", "name": …}. The business and the owner both use the field name, so
  // the type alone keeps them apart.
  EXPECT_EQ(model["fields"], Json::parse(R"([
    {"key": "name", "label": "Business name", "value": "Matka Kulfi House", "type": "BUSINESS_RENAME", "field": "name", "blankAllowed": false},
    {"key": "city", "label": "City", "value": "Pune", "type": "BUSINESS_CITY", "field": "city", "blankAllowed": true},
    {"key": "ownerName", "label": "Your name", "value": "Meera", "type": "OWNER_RENAME", "field": "name", "blankAllowed": false}])"));

  EXPECT_EQ(field(model["teams"], "name"), (Texts{"Kitchen", "Delivery", "Accounts"}));
  const Json kitchen = rowWith(model["teams"], "id", "kitchen");
  EXPECT_EQ(kitchen["meta"], "2 people · does 3 stages");
  EXPECT_EQ(kitchen["people"], 2);
  EXPECT_EQ(kitchen["stages"], 3);
  // Kitchen has stages as well as people, and the stages are the reason given. The text about
  // people is for a team without stages, as Packing shows in the next test.
  EXPECT_EQ(kitchen["removable"], false);
  EXPECT_EQ(kitchen["removeRefusal"], "Can't remove — this team still does stages. Hand them to another team first.");
  EXPECT_EQ(kitchen["removeLabel"], "Remove Kitchen");
  EXPECT_EQ(kitchen["colour"], "indigo") << "a team nobody chose a colour for takes its name's";
  EXPECT_EQ(kitchen["avatar"], Json::parse(R"({"initials": "K", "background": "#f1f0fb", "color": "#5a63c4"})"));
  // The two counts are worded separately: two people take the plural while one stage takes the
  // singular.
  EXPECT_EQ(rowWith(model["teams"], "id", "delivery")["meta"], "2 people · does 1 stage");

  EXPECT_EQ(field(groupOf(model, "kitchen")["people"], "name"), (Texts{"Suresh", "Lata"}));
  const Json delivery = groupOf(model, "delivery");
  EXPECT_EQ(delivery["teamName"], "Delivery");
  EXPECT_TRUE(delivery["empty"].is_null());
  // Ravi has joined and Imran has not, so the two cover both forms of a row. The join label is
  // null once there is nothing left to mark.
  const Json ravi = rowWith(delivery["people"], "id", "m-ravi");
  EXPECT_EQ(ravi["joined"], true);
  EXPECT_EQ(ravi["status"], "Joined");
  EXPECT_TRUE(ravi["joinLabel"].is_null());
  // A person's own team is left out of the choices, and the others keep the order of the team
  // list.
  EXPECT_EQ(ravi["moveTo"], Json::parse(R"([{"teamId": "kitchen", "name": "Kitchen"}, {"teamId": "accounts", "name": "Accounts"}])"));
  EXPECT_EQ(ravi["moveLabel"], "Move Ravi to another team");
  EXPECT_EQ(ravi["removeLabel"], "Remove Ravi");
  EXPECT_TRUE(ravi["role"].is_null());
  const Json imran = rowWith(delivery["people"], "id", "m-imran");
  EXPECT_EQ(imran["joined"], false);
  EXPECT_EQ(imran["status"], "Invited");
  EXPECT_EQ(imran["joinText"], "Mark joined");
  EXPECT_EQ(imran["joinLabel"], "Mark Imran joined");
  EXPECT_EQ(model["groups"].size(), 3u) << "no group for people without a team";
  EXPECT_EQ(model["canAddPerson"], true);
  EXPECT_TRUE(model["addPersonNote"].is_null());
}

// What the screen shows follows each change the owner makes on it.
TEST(BusinessSettingsViewTest, FollowsTheOwnersChanges) {
  Session session("kulfi");
  session.apply(R"({"type": "TEAM_ADD", "name": "Packing", "colour": "charcoal"})");
  Json model = settings(session.state());
  // New ids share one counter that starts at 100 in this session, with a letter for the kind. The
  // team takes t100, so Priya, added next, is m101 and not m100.
  Json packing = rowWith(model["teams"], "id", "t100");
  EXPECT_EQ(packing["meta"], "No one yet · does no stages");
  // With neither stages nor people nothing stands in the way of removal, so the refusal is null.
  EXPECT_EQ(packing["removable"], true);
  EXPECT_TRUE(packing["removeRefusal"].is_null());
  EXPECT_EQ(packing["colour"], "charcoal");
  EXPECT_EQ(packing["avatar"]["background"], "#d5d2ce");
  EXPECT_EQ(groupOf(model, "t100")["empty"], "No one in Packing yet");

  session.apply(R"({"type": "MEMBER_ADD", "name": "Priya", "role": "Packs the boxes", "teamId": "t100"})");
  // Viewed again, because the model above was built before Priya was added and still shows an
  // empty team.
  model = settings(session.state());
  packing = rowWith(model["teams"], "id", "t100");
  EXPECT_EQ(packing["meta"], "1 person · does no stages");
  EXPECT_EQ(packing["removeRefusal"], "Can't remove — this team still has people. Move or remove them first.");
  const Json priya = groupOf(model, "t100")["people"][0];
  EXPECT_EQ(priya["name"], "Priya");
  EXPECT_EQ(priya["role"], "Packs the boxes");
  EXPECT_EQ(priya["status"], "Invited");
  // Packing is missing from the choices because she is in it already.
  EXPECT_EQ(field(priya["moveTo"], "name"), (Texts{"Kitchen", "Delivery", "Accounts"}));

  // Joined, she is someone the screen can be viewed as and her team lists her.
  session.apply(R"({"type": "MEMBER_JOIN", "id": "m101"})");
  EXPECT_EQ(groupOf(settings(session.state()), "t100")["people"][0]["status"], "Joined");
  const Json switcher = view(session.state(), "switcher");
  EXPECT_EQ(switcher["options"].back()["text"], "Priya · Packing");
  const Json channelRow = rowWith(view(session.state(), "teamList")["rows"], "teamId", "t100");
  EXPECT_EQ(channelRow["members"], "Priya");
  EXPECT_EQ(channelRow["avatar"]["background"], "#d5d2ce") << "the channel list shows the colour chosen for the team";
}

// The second member of the sample is Lata. Given a team id that no team has, she leaves Kitchen's
// group and lands in an extra group at the end, with a null teamId. Having no team of her own to
// leave out, she is offered all three.
TEST(BusinessSettingsViewTest, PeopleWhoseTeamIsGoneAreShownApart) {
  reducing::Json dataset = reducing::sampleJson("kulfi");
  dataset["members"][1]["teamId"] = "gone";
  Session session(dataset);
  const Json model = settings(session.state());
  const Json lost = model["groups"].back();
  EXPECT_TRUE(lost["teamId"].is_null());
  EXPECT_EQ(lost["teamName"], "No team");
  EXPECT_EQ(field(lost["people"], "name"), (Texts{"Lata"}));
  EXPECT_EQ(field(lost["people"][0]["moveTo"], "teamId"), (Texts{"kitchen", "delivery", "accounts"}));
  EXPECT_EQ(field(groupOf(model, "kitchen")["people"], "name"), (Texts{"Suresh"}));
}

TEST(BusinessSettingsViewTest, ABusinessWithoutTeamsCannotTakePeopleYet) {
  reducing::Json dataset = reducing::sampleJson("kulfi");
  // Members and channels are emptied along with the teams because both point at a team by its id.
  dataset["teams"] = reducing::Json::array();
  dataset["members"] = reducing::Json::array();
  dataset["channels"] = reducing::Json::array();
  Session session(dataset);
  const Json model = settings(session.state());
  EXPECT_TRUE(model["teams"].empty());
  EXPECT_TRUE(model["groups"].empty());
  EXPECT_EQ(model["canAddPerson"], false);
  EXPECT_EQ(model["addPersonNote"], "Add a team first — everyone works in one.");
  // Priya would be a fine name otherwise, so the lack of a team is what blocks her. The sheet
  // gives the same sentence as the settings screen, and its add stays null.
  const Json sheet = view(session.state(), "newPersonSheet", {{"name", "Priya"}});
  EXPECT_EQ(sheet["canAdd"], false);
  EXPECT_EQ(sheet["problem"], "Add a team first — everyone works in one.");
  EXPECT_TRUE(sheet["add"].is_null());
}

// canMoveFiles decides whether the export is offered at all; only then do exported and
// exportFailure decide the note. That is why exported alone yields neither text nor note. A
// failure's message is put word for word behind "Not saved: ". The export name is the business
// name in all five cases and follows a rename.
TEST(BusinessSettingsViewTest, OffersTheExportOnlyWhereAFileCanBeSaved) {
  Session session("kulfi");
  struct Case {
    const char* what;
    Json params;
    Json exportText;
    Json exportNote;
  };
  const Case cases[] = {
      {"in a plain browser", Json::object(), nullptr, nullptr},
      {"an outcome without the dialogs", {{"exported", true}}, nullptr, nullptr},
      {"before any export", {{"canMoveFiles", true}}, "Export business…", nullptr},
      {"saved", {{"canMoveFiles", true}, {"exported", true}}, "Export business…", "Saved."},
      {"not saved", {{"canMoveFiles", true}, {"exportFailure", "“Kulfi.json” could not be written: No space left on device"}},
       "Export business…", "Not saved: “Kulfi.json” could not be written: No space left on device"},
  };
  for (const Case& c : cases) {
    const Json model = viewTree("businessSettings", session.state(), c.params, Timestamp(0)).value();
    EXPECT_EQ(model["exportText"], c.exportText) << c.what;
    EXPECT_EQ(model["exportNote"], c.exportNote) << c.what;
    EXPECT_EQ(model["exportName"], "Matka Kulfi House") << c.what;
  }
  session.apply(R"({"type": "BUSINESS_RENAME", "name": "Matka & Co"})");
  EXPECT_EQ(settings(session.state())["exportName"], "Matka & Co");
}

// Names must come back from the model exactly as given, be they markup, direction controls, 2000
// letters or an emoji. The model holds plain text and does no escaping for the page.
TEST(BusinessSettingsViewTest, HostileNamesStayText) {
  Session session("kulfi");
  const std::string names[] = {"<img src=x onerror=alert(1)>", "\u202Eevil\u202C", std::string(2000, 'w'), "🍦 Freezer"};
  int n = 0;
  for (const std::string& name : names) {
    // Building the action as a JSON value leaves the escaping of the name to dump().
    session.apply(Json{{"type", "TEAM_RENAME"}, {"id", "kitchen"}, {"name", name}}.dump().c_str());
    // The number keeps Lata's name apart from the team's, which is the same text. The last round
    // names her "🍦 Freezer3", so the check below compares just the leading part.
    session.apply(Json{{"type", "MEMBER_RENAME"}, {"id", "m-lata"}, {"name", name + std::to_string(n++)}}.dump().c_str());
    const Json model = settings(session.state());
    const Json kitchen = rowWith(model["teams"], "id", "kitchen");
    EXPECT_EQ(kitchen["name"], name);
    // Searched for rather than compared whole, since the label may put isolating characters round
    // the name.
    EXPECT_NE(kitchen["removeLabel"].get<std::string>().find(name), std::string::npos);
    const Json lata = rowWith(groupOf(model, "kitchen")["people"], "id", "m-lata");
    EXPECT_EQ(lata["name"].get<std::string>().substr(0, name.size()), name);
  }
  // A name that turns the line's direction is held apart from the words round it.
  const Json kitchen = rowWith(settings(session.state())["teams"], "id", "kitchen");
  EXPECT_EQ(kitchen["removeLabel"], "Remove 🍦 Freezer");
  // U+202E turns the text after it right to left, and nothing closes it here. The isolate U+2068
  // and its end U+2069 keep that effect inside the name. In this raw string the escape is left for
  // the JSON parser to decode; in the expected text below the escapes are C++ ones.
  session.apply(R"({"type": "TEAM_RENAME", "id": "kitchen", "name": "\u202Eevil"})");
  EXPECT_EQ(rowWith(settings(session.state())["teams"], "id", "kitchen")["removeLabel"], "Remove \u2068\u202Eevil\u2069");
}

// The sheets carry the action the page sends, so it sends exactly what the core decodes.
void applySent(Session& session, const Json& sent) {
  // A failed ASSERT returns from this helper alone, so the calling test goes on with the session
  // as it was.
  ASSERT_TRUE(sent.is_object()) << sent.dump();
  ASSERT_TRUE(decodeAction(reducing::Json::parse(sent.dump())).has_value()) << sent.dump();
  session.apply(sent.dump().c_str());
}

TEST(NewTeamSheetViewTest, OffersThePaletteAndSaysWhyANameIsTaken) {
  Session session("kulfi");
  struct Case {
    const char* name;
    const char* colour;
    const char* selected;  // the swatch marked
    bool canAdd;
    const char* problem;  // empty: none
  };
  // A colour in the palette is marked as chosen. Without one, or with an unknown one such as pink,
  // the name's own colour is marked, which for "Packing" is clay. A blank name disables the button
  // without giving a problem, while " KITCHEN" clashes with Kitchen because case and outer spaces
  // don't count.
  const Case cases[] = {
      {"", "", "stone", false, ""},  // the colour of the "?" a nameless tile shows
      {"   ", "sage", "sage", false, ""},
      {"Packing", "", "clay", true, ""},
      {"Packing", "stone", "stone", true, ""},
      {"Packing", "pink", "clay", true, ""},
      {" KITCHEN", "indigo", "indigo", false, "Can't add — a team is already called “Kitchen”. Use a different name."},
  };
  for (const Case& c : cases) {
    const Json sheet = view(session.state(), "newTeamSheet", {{"name", c.name}, {"colour", c.colour}});
    const std::string where = std::string("\"") + c.name + "\" in " + c.colour;
    // Counting the marks catches a second swatch left selected, which looking up the expected one
    // would not show.
    int marked = 0;
    for (const Json& swatch : sheet["palette"]) marked += swatch["selected"] == true ? 1 : 0;
    EXPECT_EQ(marked, 1) << where;
    EXPECT_EQ(rowWith(sheet["palette"], "colour", c.selected)["selected"], true) << where;
    EXPECT_EQ(sheet["canAdd"], c.canAdd) << where;
    EXPECT_EQ(sheet["problem"], *c.problem ? Json(c.problem) : Json()) << where;
    EXPECT_EQ(sheet["add"].is_null(), !c.canAdd) << where;
  }
  EXPECT_EQ(field(view(session.state(), "newTeamSheet")["palette"], "label"),
            (Texts{"Indigo", "Clay", "Sage", "Stone", "Charcoal"}));

  // Spaces round the name are ignored by the preview, yet the action carries them as typed. They
  // go when it is applied: the state below holds "Packing".
  const Json sheet = view(session.state(), "newTeamSheet", {{"name", " Packing "}, {"colour", "sage"}});
  EXPECT_EQ(sheet["preview"], Json::parse(R"({"initials": "P", "background": "#eef4ef", "color": "#4f7758"})"));
  EXPECT_EQ(sheet["add"], Json::parse(R"({"type": "TEAM_ADD", "name": " Packing ", "colour": "sage"})"));
  applySent(session, sheet["add"]);
  EXPECT_EQ(session.state().teams.back().name, "Packing");
  EXPECT_EQ(session.state().teams.back().colour, AvatarColour::Sage);
}

TEST(NewPersonSheetViewTest, ChoosesATeamAndSaysWhyANameIsTaken) {
  Session session("kulfi");
  Json sheet = view(session.state(), "newPersonSheet");
  EXPECT_EQ(field(sheet["teams"], "name"), (Texts{"Kitchen", "Delivery", "Accounts"}));
  EXPECT_EQ(rowWith(sheet["teams"], "teamId", "kitchen")["selected"], true) << "the first team until one is chosen";
  EXPECT_EQ(sheet["canAdd"], false);
  EXPECT_TRUE(sheet["problem"].is_null()) << "a blank name only disables the button";

  // The clash is found despite the small letter and the trailing space, and the message uses the
  // existing person's spelling, not the typed one.
  sheet = view(session.state(), "newPersonSheet", {{"name", "imran "}, {"teamId", "accounts"}});
  EXPECT_EQ(sheet["problem"], "Can't add — someone is already called “Imran”. Use a different name.");
  EXPECT_EQ(sheet["canAdd"], false);
  EXPECT_EQ(rowWith(sheet["teams"], "teamId", "accounts")["selected"], true);

  // A blank role is sent as null, and a team id that does not exist falls back to the first team,
  // kitchen.
  sheet = view(session.state(), "newPersonSheet", {{"name", "Priya"}, {"role", "  "}, {"teamId", "nobody"}});
  EXPECT_EQ(sheet["add"], Json::parse(R"({"type": "MEMBER_ADD", "name": "Priya", "role": null, "teamId": "kitchen"})"));
  sheet = view(session.state(), "newPersonSheet", {{"name", "Priya"}, {"role", "Rider"}, {"teamId", "delivery"}});
  EXPECT_EQ(sheet["add"], Json::parse(R"({"type": "MEMBER_ADD", "name": "Priya", "role": "Rider", "teamId": "delivery"})"));
  applySent(session, sheet["add"]);
  const Member& priya = session.state().members.back();
  EXPECT_EQ(priya.name, "Priya");
  EXPECT_EQ(priya.role, "Rider");
  // Adding someone only invites them; a separate MEMBER_JOIN makes them joined.
  EXPECT_TRUE(priya.pending);
  // Once she is in, her name is taken.
  EXPECT_EQ(view(session.state(), "newPersonSheet", {{"name", "PRIYA"}})["canAdd"], false);
}

}  // namespace
}  // namespace ondaro
