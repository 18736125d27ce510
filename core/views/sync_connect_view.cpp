/*
 * Writes the JSON for connecting a business to a server and for reporting the last sign-out. The
 * view first settles whether this part is offered at all and whether a server address is present;
 * the form, the connected notice and the outcome all hang on those two answers, so "connect" and
 * "connected" are never both filled. Progress, refusals and failures come in through the params on
 * each call, and nothing is remembered in between.
 */
#include "views/sync_connect_view.h"

#include <optional>
#include <string>

#include "format/code_points.h"

#include "select/identity.h"
#include "views/bidi_isolate.h"
#include "views/person_name.h"

namespace ondaro {
namespace {

void writeConnectForm(JsonWriter& out, const ViewParams& params) {
  const bool connecting = flagParam(params, "connecting");
  JsonObject(out)
      .field("addressLabel", "Server address")
      .field("addressPlaceholder", "wss://sync.example.com")
      .field("connectText", connecting ? "Connecting…" : "Connect")
      .field("canConnect", !connecting && !isBlankTyped(textParam(params, "address")))
      .field("note", "Connecting uploads this business to the server, so that each person can sign in on their own device "
                     "and work on it at the same time.");
}

void writeConnected(JsonWriter& out, const std::string& address) {
  JsonObject(out)
      .field("text", "Connected to " + isolated(address))
      .field("note", "Invite each person from the list below: their code signs them in once, on their own device.");
}

// A failure comes first: when both params are filled, only the failure is told. With neither there
// is no outcome.
std::optional<std::string> revokeOutcome(const AppState& state, const ViewParams& params) {
  const std::string failure = textParam(params, "revokeFailure");
  if (!failure.empty()) return "Not signed out: " + failure;
  const std::string revoked = textParam(params, "revoked");
  if (revoked.empty()) return std::nullopt;
  // For a person already removed from the state, personName still gives a wording, so the sentence
  // is never left without a subject.
  return isolated(personName(state, revoked)) + " is signed out on every device, and their codes no longer work.";
}

}  // namespace

void syncConnectView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const bool offered = flagParam(params, "kept") && viewerIdentity(state).role == ViewerRole::Owner;
  const std::string connectedTo = textParam(params, "connectedTo");
  // An address alone is not enough: when the part is not offered it is ignored, and both parts
  // stay null.
  const bool connected = offered && !connectedTo.empty();
  const std::string refusal = textParam(params, "refusal");

  JsonObject view(out);
  view.field("heading", "Devices");
  if (offered && !connected) {
    writeConnectForm(view.key("connect"), params);
  } else {
    view.field("connect", nullptr);
  }
  // The refusal belongs to the form and goes with it, so one still in the params is not shown once
  // connected.
  view.field("problem", offered && !connected && !refusal.empty() ? std::optional("Not connected: " + refusal) : std::nullopt);
  if (connected) {
    writeConnected(view.key("connected"), connectedTo);
  } else {
    view.field("connected", nullptr);
  }
  view.field("outcome", connected ? revokeOutcome(state, params) : std::nullopt);
}

}  // namespace ondaro
