/*
 * Applies the owner's changes to the business, its teams and its people. Each handler first checks
 * that the viewer is the owner, then looks up ids, trims names and asks the naming or removal
 * rules where they apply. A request that changes nothing or names an unknown id returns the same
 * state pointer, while a broken rule goes through refuse() with its reason. Otherwise the handler
 * edits a copy of the state, adds a log entry and commits the copy, leaving the old state as it
 * was.
 */
#include "reduce/business_setup.h"

#include <string>
#include <utility>

#include "format/code_points.h"
#include "reduce/renamed_author.h"
#include "reduce/setup_rules.h"
#include "reduce/shared_ops.h"
#include "select/stages.h"

namespace ondaro {
namespace {

std::string inQuotes(std::string_view name) { return "“" + std::string(name) + "”"; }

bool ownerActs(const AppState& state) { return state.viewer == kOwnerViewer; }

// A name is kept without the white space at its ends, so that what tells two people
// apart is what the screens show of them.
std::string keptName(std::string_view typed) { return std::string(trimmed(typed)); }

// " Kitchen" after a word that names the team, or nothing when the team is gone.
std::string teamWord(const AppState& state, std::string_view teamId, std::string_view before) {
  const Team* team = teamById(state, teamId);
  return team ? std::string(before) + team->name : std::string();
}

bool hasChannel(const AppState& state, std::string_view teamId) {
  for (const Channel& channel : state.channels) {
    if (channel.teamId == teamId) return true;
  }
  return false;
}

// A new team's id that no team holds and no channel answers to, so that it never
// takes over the messages of a channel left behind in a dataset.
Id freshTeamId(const AppState& state, Context& ctx) {
  // Ends only when an id is free in both lists, so it relies on freshId offering a different id on
  // the next call.
  for (;;) {
    Id id = freshId(state.teams, 't', ctx);
    if (!hasChannel(state, id)) return id;
  }
}

List<Channel> withoutChannelOf(const List<Channel>& channels, std::string_view teamId) {
  List<Channel> kept = channels;
  // Walks from the back so that an erase never shifts a position still to be visited. With matches
  // at 1 and 3, position 3 goes first and 1 still means the same channel in both lists.
  for (std::size_t i = channels.size(); i-- > 0;) {
    if (channels[i].teamId == teamId) kept = kept.erasedAt(i);
  }
  return kept;
}

}  // namespace

StatePtr businessRename(const StatePtr& state, const BusinessRename& action, Context& ctx) {
  const AppState& s = *state;
  if (!ownerActs(s)) return refuse(s, std::string(kOwnerSetsUp));
  if (isBlankTyped(action.name)) return refuse(s, "Can't rename — the name is blank.");
  std::string name = keptName(action.name);
  // Compared after trimming, so adding only spaces around the current name makes no change and no
  // log entry.
  if (name == s.business.name) return state;

  AppState next = s;
  // The entry needs the new name, so it is written before the name is moved into the business
  // below.
  appendLog(next, ctx, LogKind::Business, "Business: " + inQuotes(s.business.name) + " is now " + inQuotes(name));
  next.business.name = std::move(name);
  return commit(std::move(next));
}

StatePtr businessCity(const StatePtr& state, const BusinessCity& action, Context& ctx) {
  const AppState& s = *state;
  if (!ownerActs(s)) return refuse(s, std::string(kOwnerSetsUp));
  // Unlike a name, a city may be blank: typed spaces trim to an empty string, which is logged as
  // cleared. If the city was empty already, the next check returns the state unchanged.
  std::string city = keptName(action.city);
  if (city == s.business.city) return state;

  AppState next = s;
  appendLog(next, ctx, LogKind::Business, city.empty() ? "Business: city cleared" : "Business: city is now " + inQuotes(city));
  next.business.city = std::move(city);
  return commit(std::move(next));
}

StatePtr ownerRename(const StatePtr& state, const OwnerRename& action, Context& ctx) {
  const AppState& s = *state;
  if (!ownerActs(s)) return refuse(s, std::string(kOwnerSetsUp));
  std::string name = keptName(action.name);
  // Tested before the naming rules, so keeping one's own name is never refused.
  if (name == s.business.ownerName) return state;
  if (auto refusal = personNameRefusal(s, name, NameChange::Rename, std::nullopt, true)) return refuse(s, *refusal);

  AppState next = s;
  // Logged before the change: the entry names who acted by the name they acted under.
  appendLog(next, ctx, LogKind::Business,
            "Business: owner " + inQuotes(s.business.ownerName) + " is now " + inQuotes(name));
  // Takes the old name from s, which the edits to next do not touch, and must run before the new
  // name is moved away on the next line.
  renameAuthor(next, s.business.ownerName, name);
  next.business.ownerName = std::move(name);
  return commit(std::move(next));
}

StatePtr teamAdd(const StatePtr& state, const TeamAdd& action, Context& ctx) {
  const AppState& s = *state;
  if (!ownerActs(s)) return refuse(s, std::string(kOwnerSetsUp));
  std::string name = keptName(action.name);
  if (auto refusal = teamNameRefusal(s, name, NameChange::Add)) return refuse(s, *refusal);

  AppState next = s;
  // Drawn only after the name has passed, so a refused team uses up no id.
  const Id id = freshTeamId(s, ctx);
  next.teams = next.teams.pushedBack(Team{id, name, {}, action.colour});
  // The team and its channel share the id, and teamDelete finds the channel by it. Adding one
  // without the other would break that pairing.
  next.channels = next.channels.pushedBack(Channel{id, Thread()});
  appendLog(next, ctx, LogKind::Business, "Business: added team " + inQuotes(name));
  return commit(std::move(next));
}

StatePtr teamRename(const StatePtr& state, const TeamRename& action, Context& ctx) {
  const AppState& s = *state;
  if (!ownerActs(s)) return refuse(s, std::string(kOwnerSetsUp));
  // The position found in s.teams is still right for next.teams below, because next starts as a
  // copy and its teams are not changed in between.
  const auto index = indexById(s.teams, action.id);
  if (!index) return state;
  std::string name = keptName(action.name);
  if (name == s.teams[*index].name) return state;
  // Passes the team's own id along with the new name, which teamAdd has no need to do.
  if (auto refusal = teamNameRefusal(s, name, NameChange::Rename, action.id)) return refuse(s, *refusal);

  Team team = s.teams[*index];
  AppState next = s;
  appendLog(next, ctx, LogKind::Business, "Business: team " + inQuotes(team.name) + " is now " + inQuotes(name));
  // The log line above still reads the old name from this copy, so the new one is moved in only
  // afterwards.
  team.name = std::move(name);
  next.teams = next.teams.replacedAt(*index, std::move(team));
  return commit(std::move(next));
}

StatePtr teamDelete(const StatePtr& state, const TeamDelete& action, Context& ctx) {
  const AppState& s = *state;
  if (!ownerActs(s)) return refuse(s, std::string(kOwnerSetsUp));
  const auto index = indexById(s.teams, action.id);
  if (!index) return state;
  // A reference into the old state, which stays whole while next is edited. That is why the id and
  // name can still be used after the team is erased from next.
  const Team& team = s.teams[*index];
  if (auto refusal = teamRemovalRefusal(s, team)) return refuse(s, *refusal);

  // Expenses booked to the team keep its id: the books sum them under "Team".
  AppState next = s;
  next.teams = next.teams.erasedAt(*index);
  // Removes every channel with the team's id, and with them their threads, not just the first
  // match.
  next.channels = withoutChannelOf(s.channels, team.id);
  appendLog(next, ctx, LogKind::Business, "Business: removed team " + inQuotes(team.name));
  return commit(std::move(next));
}

StatePtr memberAdd(const StatePtr& state, const MemberAdd& action, Context& ctx) {
  const AppState& s = *state;
  if (!ownerActs(s)) return refuse(s, std::string(kOwnerSetsUp));
  // An unknown team is ignored without a message, even if the name would have been refused too.
  if (!indexById(s.teams, action.teamId)) return state;
  std::string name = keptName(action.name);
  if (auto refusal = personNameRefusal(s, name, NameChange::Add)) return refuse(s, *refusal);

  Member member;
  member.id = freshId(s.members, 'm', ctx);
  // Copied rather than moved, since the log entry below needs the name after the member has gone
  // into the list.
  member.name = name;
  member.teamId = action.teamId;
  // A new member starts as invited only; memberJoin clears this.
  member.pending = true;
  if (action.role && !isBlankTyped(*action.role)) member.role = keptName(*action.role);

  AppState next = s;
  next.members = next.members.pushedBack(std::move(member));
  appendLog(next, ctx, LogKind::Business, "Business: invited " + inQuotes(name) + teamWord(s, action.teamId, " to "));
  return commit(std::move(next));
}

StatePtr memberJoin(const StatePtr& state, const MemberJoin& action, Context& ctx) {
  const AppState& s = *state;
  if (!ownerActs(s)) return refuse(s, std::string(kOwnerSetsUp));
  const auto index = indexById(s.members, action.id);
  // Someone who has already joined is left alone, so a repeated join adds no second log entry.
  if (!index || !s.members[*index].pending) return state;

  Member member = s.members[*index];
  member.pending = false;
  AppState next = s;
  // Logged before the member is moved into the list, as the entry reads the member's name and
  // team.
  appendLog(next, ctx, LogKind::Business,
            "Business: " + inQuotes(member.name) + " joined" + teamWord(s, member.teamId, " "));
  next.members = next.members.replacedAt(*index, std::move(member));
  return commit(std::move(next));
}

StatePtr memberTeam(const StatePtr& state, const MemberTeam& action, Context& ctx) {
  const AppState& s = *state;
  if (!ownerActs(s)) return refuse(s, std::string(kOwnerSetsUp));
  const auto index = indexById(s.members, action.id);
  // The index is tested first because the last comparison dereferences it. Moving someone to the
  // team they are already in changes nothing.
  if (!index || !indexById(s.teams, action.teamId) || s.members[*index].teamId == action.teamId) return state;

  Member member = s.members[*index];
  member.teamId = action.teamId;
  AppState next = s;
  appendLog(next, ctx, LogKind::Business,
            "Business: " + inQuotes(member.name) + " moved" + teamWord(s, action.teamId, " to "));
  next.members = next.members.replacedAt(*index, std::move(member));
  return commit(std::move(next));
}

StatePtr memberRename(const StatePtr& state, const MemberRename& action, Context& ctx) {
  const AppState& s = *state;
  if (!ownerActs(s)) return refuse(s, std::string(kOwnerSetsUp));
  const auto index = indexById(s.members, action.id);
  if (!index) return state;
  std::string name = keptName(action.name);
  if (name == s.members[*index].name) return state;
  if (auto refusal = personNameRefusal(s, name, NameChange::Rename, action.id)) return refuse(s, *refusal);

  Member member = s.members[*index];
  AppState next = s;
  appendLog(next, ctx, LogKind::Business, "Business: " + inQuotes(member.name) + " is now " + inQuotes(name));
  // Must come while member.name still holds the old name, which is the one to look for; the next
  // two lines overwrite it and store the member.
  renameAuthor(next, member.name, name);
  member.name = std::move(name);
  next.members = next.members.replacedAt(*index, std::move(member));
  return commit(std::move(next));
}

StatePtr memberDelete(const StatePtr& state, const MemberDelete& action, Context& ctx) {
  const AppState& s = *state;
  if (!ownerActs(s)) return refuse(s, std::string(kOwnerSetsUp));
  const auto index = indexById(s.members, action.id);
  if (!index) return state;
  // Refers to the old state, so the name and team can still be logged once the member is erased
  // from next.
  const Member& member = s.members[*index];

  // What they wrote and recorded keeps their name; their requests stay, with no team.
  AppState next = s;
  next.members = next.members.erasedAt(*index);
  appendLog(next, ctx, LogKind::Business,
            "Business: removed " + inQuotes(member.name) + teamWord(s, member.teamId, " from "));
  return commit(std::move(next));
}

}  // namespace ondaro
