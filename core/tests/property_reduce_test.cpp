#include <gtest/gtest.h>

#include <set>
#include <string>

#include "arbitrary/random_actions.h"
#include "bench/large_dataset.h"
#include "reduce_fixture.h"
#include "reduce_invariants.h"

namespace ondaro::reducing {
namespace {

// Everything an action could have touched, written out to tell whether a state changed.
std::string fingerprint(const AppState& s) {
  std::string out = s.viewer + '|' + s.business.name + '|' + s.business.city + '|' + s.business.ownerName;
  for (std::size_t size : {s.toasts.size(), s.seen.size(), s.log.size(), s.clients.size(), s.requests.size(),
                           s.expenses.size(), s.broadcasts.size()}) {
    out += '|' + std::to_string(size);
  }
  for (const Stage& stage : s.stages) out += '|' + stage.id + ':' + stage.name;
  for (const Team& team : s.teams) out += '|' + team.id + ':' + team.name + ':' + std::to_string(team.stageIds.size());
  for (const Member& member : s.members) out += '|' + member.id + ':' + member.name + ':' + member.teamId + (member.pending ? "p" : "");
  for (const Channel& channel : s.channels) out += '|' + std::to_string(channel.messages.size());
  for (const Request& request : s.requests) out += std::to_string(static_cast<int>(request.status)) + request.expenseId.value_or("-");
  for (const Order& order : s.orders) {
    out += '|' + order.stageId + ':' + std::to_string(order.messages.size()) + ':' +
           std::to_string(order.payments.size()) + (order.billing ? "b" : "") + (order.cancelled ? "c" : "") +
           (order.messages.empty() ? "" : order.messages.back().author);
  }
  return out;
}

// What broke after one action, or empty when every rule still holds.
std::string brokenRule(const AppState& before, const AppState& after, Timestamp now, bool reset,
                       std::set<std::string>& everSeen) {
  for (auto check : {lockOnOneStageEach, liveOrdersInExistingStages, billingAndPaymentsSound,
                     moneyEqualsWhatWasRecorded, unreadEqualsRecount, peopleNamedApart, oneChannelPerTeam}) {
    if (std::string broken = check(after); !broken.empty()) return broken;
  }
  if (reset) {
    const std::set<std::string> fresh = createdKindIds(after);
    everSeen.insert(fresh.begin(), fresh.end());
    return {};
  }
  for (const std::string& broken : {logOnlyGrowsInTimeOrder(before, after, now),
                                    newRecordsTakeFreshIds(before, after, everSeen),
                                    refusalChangesOnlyToasts(before, after)}) {
    if (!broken.empty()) return broken;
  }
  return {};
}

// Applies `steps` random actions to the state, checking every rule after each, and
// adds to `applied` those that decoded; a failure names the business, the seed and
// the step, which replay it exactly.
void runRandomActions(const std::string& business, StatePtr state, std::uint64_t seed, int steps, int& applied) {
  IdCounter ids;
  arbitrary::RandomActions actions(seed, kLoadedAt, sampleJson("tiffin"));
  std::set<std::string> everSeen = createdKindIds(*state);
  const std::string where = business + " seed " + std::to_string(seed);
  ASSERT_EQ(brokenRule(*state, *state, Timestamp(kLoadedAt), true, everSeen), "") << where << " as loaded";

  for (int step = 0; step < steps; ++step) {
    const Json json = actions.next(*state, ids);
    const auto action = decodeAction(json);
    if (!action) continue;
    const std::string before = fingerprint(*state);
    const Timestamp clock(kLoadedAt + step * kMsPerMinute);
    Context ctx{clock, ids};
    const StatePtr next = reduce(state, *action, ctx);

    ASSERT_EQ(fingerprint(*state), before) << where << " step " << step << ": the given state changed under " << json.dump();
    const std::string broken = brokenRule(*state, *next, clock, std::holds_alternative<Reset>(*action), everSeen);
    ASSERT_EQ(broken, "") << where << " step " << step << ": " << json.dump();
    state = next;
    ++applied;
  }
}

// With the large business's below, more than 100,000 actions; the tests' CMakeLists
// runs them once rather than in every time zone.
TEST(RandomActionsTest, KulfiKeepsItsInvariants) {
  int applied = 0;
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u}) {
    runRandomActions("kulfi", loadState(sampleJson("kulfi")), seed, 7500, applied);
  }
  RecordProperty("appliedActions", applied);
}

TEST(RandomActionsTest, TiffinKeepsItsInvariants) {
  int applied = 0;
  for (std::uint64_t seed : {11u, 12u, 13u, 14u, 15u, 16u, 17u}) {
    runRandomActions("tiffin", loadState(sampleJson("tiffin")), seed, 7500, applied);
  }
  RecordProperty("appliedActions", applied);
}

// Every check reads the whole business, so fewer steps here.
TEST(RandomActionsTest, TenThousandOrdersKeepTheirInvariants) {
  const StatePtr& business = bench::largeState(bench::DatasetSize{});
  int applied = 0;
  for (std::uint64_t seed : {21u, 22u}) runRandomActions("the 10,000-order business", business, seed, 500, applied);
  RecordProperty("appliedActions", applied);
}

}  // namespace
}  // namespace ondaro::reducing
