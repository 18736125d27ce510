#pragma once

#include <string>
#include <vector>

#include "model/app_state.h"
#include "select/money.h"
#include "views/books_period.h"

namespace ondaro {

struct SpendingGroup {
  std::string name;
  Paise amountPaise = 0;
};

struct Spending {
  std::vector<SpendingGroup> groups;  // largest first; equal sums in the order they first occur
  PaiseSum total;
  bool any = false;  // whether any expense falls in the period, even one of ₹0
};

// The group an expense is spent under: its team's name, "Team" for a team that no
// longer exists, "Whole business" for an expense booked to no team.
std::string spendingGroupName(const AppState& state, const Expense& expense);

// The period's expenses summed per group name. Worked out again only when the
// expenses, the teams or the bounds change.
Spending periodSpending(const AppState& state, PeriodBounds bounds);

}  // namespace ondaro
