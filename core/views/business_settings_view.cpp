/*
 * Writes the owner's business screen: editable fields, teams, people grouped by team, and the
 * export offer. businessSettingsView walks the teams twice, once for their own rows and once for
 * the groups of people, and adds a "No team" group only if someone needs it. The connected flag is
 * read once and passed down to each person's row, where it decides the device actions. Nothing
 * here changes the state; edits are described by action names the page sends back.
 */
#include "views/business_settings_view.h"

#include <string>
#include <string_view>

#include "reduce/setup_rules.h"
#include "select/stages.h"
#include "views/avatar.h"
#include "views/bidi_isolate.h"

namespace ondaro {
namespace {

// key tells the fields of the screen apart, while field names the slot in the action, so they can
// differ: "ownerName" sends OWNER_RENAME with its text under "name".
struct EditableField {
  std::string_view key;
  std::string_view label;
  std::string_view type;   // the action the field sends when it is left
  std::string_view field;  // the action's field that carries the text
  bool blankAllowed;
};

void writeField(JsonWriter& out, const EditableField& field, const std::string& value) {
  JsonObject(out)
      .field("key", field.key)
      .field("label", field.label)
      .field("value", value)
      .field("type", field.type)
      .field("field", field.field)
      .field("blankAllowed", field.blankAllowed);
}

// Only the city may be left blank; the business and its owner must keep a name.
void writeFields(JsonWriter& out, const Business& business) {
  JsonArray fields(out);
  writeField(fields.out(), {"name", "Business name", "BUSINESS_RENAME", "name", false}, business.name);
  writeField(fields.out(), {"city", "City", "BUSINESS_CITY", "city", true}, business.city);
  writeField(fields.out(), {"ownerName", "Your name", "OWNER_RENAME", "name", false}, business.ownerName);
}

// Only a count of exactly 1 takes the singular. Zero would read "0 people", which is why teamMeta
// words that case itself.
std::string counted(int count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// "2 people · does 3 stages", "No one yet · does no stages".
std::string teamMeta(int people, int stages) {
  const std::string who = people == 0 ? "No one yet" : counted(people, "person", "people");
  const std::string what = stages == 0 ? "does no stages" : "does " + counted(stages, "stage", "stages");
  return who + " · " + what;
}

void writeTeam(JsonWriter& out, const AppState& state, const Team& team) {
  const int people = peopleIn(state, team);
  const int stages = stagesDoneBy(state, team);
  // One answer feeds both removable and removeRefusal, so a team that can't go comes with its
  // reason.
  const auto refusal = teamRemovalRefusal(state, team);
  JsonObject row(out);
  row.field("id", team.id).field("name", team.name).field("nameLabel", "Team name");
  writeAvatar(row.key("avatar"), teamAvatar(team));
  // A team with no colour of its own takes the one worked out from its name.
  row.field("colour", toText(team.colour.value_or(colourOfName(team.name))))
      .field("people", people)
      .field("stages", stages)
      .field("meta", teamMeta(people, stages))
      .field("removable", !refusal)
      .field("removeRefusal", refusal)
      .field("removeLabel", "Remove " + isolated(team.name));
}

void writeMoveTargets(JsonWriter& out, const AppState& state, const Member& member) {
  JsonArray targets(out);
  for (const Team& team : state.teams) {
    // Leaves out the team the person is in. Someone whose team is gone matches none, so every team
    // is offered.
    if (team.id == member.teamId) continue;
    JsonObject(targets.out()).field("teamId", team.id).field("name", team.name);
  }
}

// On a business connected to a server, each person can be given a code to sign in on
// their own device, and a person who has joined can be signed out of every device.
void writeDeviceActions(JsonObject& row, const Member& member, const std::string& name, bool connected) {
  // name is put into sentences as it comes, so the caller passes it already isolated. Someone who
  // has joined can still be invited, to sign in on another device.
  row.field("inviteText", connected ? std::optional<std::string>("Invite") : std::nullopt)
      .field("inviteLabel", connected ? std::optional("Make a code for " + name + " to sign in on their own device") : std::nullopt);
  // Connected and joined gets both actions, connected and pending gets only the invite, and an
  // unconnected business gets neither.
  const bool revocable = connected && !member.pending;
  row.field("revokeText", revocable ? std::optional<std::string>("Sign out") : std::nullopt)
      .field("revokeLabel", revocable ? std::optional("Sign " + name + " out on every device") : std::nullopt);
}

void writePerson(JsonWriter& out, const AppState& state, const Member& member, bool connected) {
  // The isolated form is for labels that put the name inside a sentence; the name field below
  // carries the stored text, which is what gets edited.
  const std::string name = isolated(member.name);
  JsonObject row(out);
  row.field("id", member.id).field("name", member.name).field("nameLabel", "Name");
  writeAvatar(row.key("avatar"), avatarLook(member.name));
  // An empty role is written like a missing one, so the page has one case to handle.
  row.field("role", member.role && !member.role->empty() ? member.role : std::nullopt)
      .field("joined", !member.pending)
      .field("status", member.pending ? "Invited" : "Joined");
  if (member.pending) {
    row.field("joinText", "Mark joined").field("joinLabel", "Mark " + name + " joined");
  } else {
    // Both branches write the same two keys, so every person's row has the same shape.
    row.field("joinText", nullptr).field("joinLabel", nullptr);
  }
  row.field("moveText", "Move to…").field("moveLabel", "Move " + name + " to another team");
  writeMoveTargets(row.key("moveTo"), state, member);
  writeDeviceActions(row, member, name, connected);
  row.field("removeLabel", "Remove " + name);
}

// One group per team in team order, then the people whose team is gone, if any.
void writeGroup(JsonWriter& out, const AppState& state, const Team* team, bool connected) {
  JsonObject group(out);
  group.field("teamId", team ? std::optional<std::string>(team->id) : std::nullopt)
      .field("teamName", team ? team->name : std::string("No team"));
  bool anyone = false;
  {
    JsonArray people(group.key("people"));
    for (const Member& member : state.members) {
      // With a team, picks its members; with none, picks those whose teamId finds no team. This
      // must stay the same test as in anyoneWithoutTeam, or the last group could come out empty or
      // be left out.
      const bool inGroup = team ? member.teamId == team->id : teamById(state, member.teamId) == nullptr;
      if (!inGroup) continue;
      anyone = true;
      writePerson(people.out(), state, member, connected);
    }
  }
  // Known only after the loop, hence written after the people. The team check also guards the
  // team->name read on the next line.
  const bool saysEmpty = !anyone && team;
  group.field("empty", saysEmpty ? std::optional<std::string>("No one in " + isolated(team->name) + " yet") : std::nullopt);
}

// What became of the last export: saved, or why not; nothing before one.
std::optional<std::string> exportNote(const ViewParams& params) {
  // A saved export wins if both params are set.
  if (flagParam(params, "exported")) return "Saved.";
  const std::string failure = textParam(params, "exportFailure");
  if (!failure.empty()) return "Not saved: " + failure;
  return std::nullopt;
}

bool anyoneWithoutTeam(const AppState& state) {
  for (const Member& member : state.members) {
    if (!teamById(state, member.teamId)) return true;
  }
  return false;
}

}  // namespace

void businessSettingsView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  JsonObject view(out);
  view.field("title", "Business").field("sub", state.business.name);
  writeFields(view.key("fields"), state.business);
  view.field("teamsHeading", "Teams");
  {
    JsonArray teams(view.key("teams"));
    for (const Team& team : state.teams) writeTeam(teams.out(), state, team);
  }
  view.field("addTeamText", "Add team").field("peopleHeading", "People");
  {
    JsonArray groups(view.key("groups"));
    const bool connected = flagParam(params, "connected");
    for (const Team& team : state.teams) writeGroup(groups.out(), state, &team, connected);
    if (anyoneWithoutTeam(state)) writeGroup(groups.out(), state, nullptr, connected);
  }
  // A person is added into a team, so with no teams the button is off and the note says what to do
  // first.
  const bool canAddPerson = !state.teams.empty();
  view.field("addPersonText", "Add person")
      .field("canAddPerson", canAddPerson)
      .field("addPersonNote", canAddPerson ? std::nullopt : std::optional<std::string>("Add a team first — everyone works in one."));
  const bool canMoveFiles = flagParam(params, "canMoveFiles");
  // The name to save under is sent either way; the button text and the note depend on
  // canMoveFiles.
  view.field("exportText", canMoveFiles ? "Export business…" : nullptr)
      .field("exportName", state.business.name)
      .field("exportNote", canMoveFiles ? exportNote(params) : std::nullopt);
}

}  // namespace ondaro
