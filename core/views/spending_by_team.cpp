/*
 * Sums the expenses of a period into groups by display name and keeps the last result for repeated
 * calls. The caching function compares the expenses, the teams and the bounds with those of its
 * last run, and on any difference runs the summing again, which asks the naming function for each
 * expense's group. The kept result is static and shared by every caller, so it holds one period at
 * a time.
 */
#include "views/spending_by_team.h"

#include <algorithm>

#include "select/money.h"
#include "select/stages.h"

namespace ondaro {
namespace {

Spending spendingOver(const AppState& state, PeriodBounds bounds) {
  Spending spending;
  std::vector<PaiseSum> groupSums;
  for (const Expense& expense : state.expenses) {
    if (!inPeriod(expense.at, bounds.from, bounds.to)) continue;
    spending.any = true;
    spending.total.add(expense.amountPaise);
    const std::string name = spendingGroupName(state, expense);
    // Groups are matched by name, not by team id: two teams of the same name share one sum, as do
    // the expenses of all vanished teams under "Team".
    auto group = std::find_if(spending.groups.begin(), spending.groups.end(),
                              [&](const SpendingGroup& g) { return g.name == name; });
    if (group == spending.groups.end()) {
      spending.groups.push_back({name, 0});
      groupSums.emplace_back();
      // push_back may move the groups and leave the old iterator invalid, so it is taken afresh.
      // Both vectors grow together, which lets one index serve both.
      group = spending.groups.end() - 1;
    }
    groupSums[static_cast<std::size_t>(group - spending.groups.begin())].add(expense.amountPaise);
  }
  // The sums must be copied in before the sort, which reorders the groups but not groupSums.
  for (std::size_t i = 0; i < groupSums.size(); ++i) spending.groups[i].amountPaise = groupSums[i].value();
  std::stable_sort(spending.groups.begin(), spending.groups.end(),
                   [](const SpendingGroup& a, const SpendingGroup& b) { return a.amountPaise > b.amountPaise; });
  return spending;
}

}  // namespace

std::string spendingGroupName(const AppState& state, const Expense& expense) {
  if (!expense.teamId || expense.teamId->empty()) return "Whole business";
  const Team* team = teamById(state, *expense.teamId);
  return team ? team->name : "Team";
}

Spending periodSpending(const AppState& state, PeriodBounds bounds) {
  static List<Expense> expensesSeen;
  static List<Team> teamsSeen;
  static PeriodBounds boundsSeen;
  static Spending kept;  // what a business without expenses spends
  if (!state.expenses.sameAs(expensesSeen) || !state.teams.sameAs(teamsSeen) || !(bounds == boundsSeen)) {
    kept = spendingOver(state, bounds);
    expensesSeen = state.expenses;
    teamsSeen = state.teams;
    boundsSeen = bounds;
  }
  return kept;
}

}  // namespace ondaro
