#include "views/switcher_view.h"

#include <algorithm>
#include <string>

#include "select/identity.h"
#include "select/stages.h"
#include "views/bidi_isolate.h"
#include "views/person_name.h"

namespace ondaro {
namespace {

// A ping is a toast addressed to a team; the persona's own team's pings are not news
// to it, and the owner has no team, so every ping counts for the owner.
bool pingWaiting(const AppState& state) {
  const auto ownTeam = viewerIdentity(state).teamId;
  return std::any_of(state.toasts.begin(), state.toasts.end(),
                     [&](const Toast& toast) { return toast.teamId && toast.teamId != ownTeam; });
}

// A device signed in to a server is one person's: it names them and offers no one else.
void writeSignedIn(JsonWriter& out, const AppState& state, const std::string& person) {
  const auto named = namedPerson(state, person);
  std::optional<std::string> team = named ? named->team : std::nullopt;
  if (person == kOwnerViewer) team = "Owner";
  JsonObject(out).field("name", personName(state, person)).field("team", team);
}

}  // namespace

void switcherView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const std::string signedIn = textParam(params, "signedIn");
  // A kept business is the business itself, not a demonstration of one.
  std::string label = flagParam(params, "kept") ? "Viewing as" : "Demo · viewing as";
  if (!signedIn.empty()) label = "Signed in as";
  if (pingWaiting(state)) label += " · ping waiting";

  JsonObject view(out);
  view.field("label", label).field("viewer", state.viewer);
  if (!signedIn.empty()) {
    writeSignedIn(view.key("signedIn"), state, signedIn);
    JsonArray(view.key("options"));
    return;
  }
  view.field("signedIn", nullptr);
  JsonArray options(view.key("options"));
  // An option holds plain text, so a name that runs right to left is isolated by marks.
  JsonObject(options.out()).field("id", kOwnerViewer).field("text", isolated(state.business.ownerName) + " · Owner");
  for (const Member& member : state.members) {
    if (member.pending) continue;
    const Team* team = teamOfMember(state, member.id);
    JsonObject(options.out())
        .field("id", member.id)
        .field("text", isolated(member.name) + " · " + (team ? isolated(team->name) : std::string()));
  }
}

}  // namespace ondaro
