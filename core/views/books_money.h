#pragma once

#include <vector>

#include "model/app_state.h"
#include "select/money.h"
#include "views/books_period.h"

namespace ondaro {

// The books ask these on every redraw of a business with thousands of orders. Each
// keeps what it worked out per chunk of the orders list and works out again only the
// chunks an action replaced, so a payment on one order costs one chunk, not the list.

// booksTotals over the period, equal to it in every case.
BooksTotals periodTotals(const AppState& state, PeriodBounds bounds);

struct OutstandingOrder {
  const Order* order;
  Paise amountPaise;  // what is still due on the bill, or the whole value before billing
};

struct MoneyOut {
  std::vector<OutstandingOrder> orders;  // in the order of the orders list
  Paise totalPaise = 0;
};

// Orders not cancelled whose stage is locked as delivered or billed: work done, money not in.
MoneyOut moneyOut(const AppState& state);

}  // namespace ondaro
