#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/app_state.h"
#include "views/books_period.h"

namespace ondaro {

// What the books count inside the bounds, each in the order of its list: the orders
// billed (cancelled ones too), every payment received (reversals too) and every expense
// spent, so that their sums are the books' Billed, Collected and Costs.
struct BooksRecords {
  std::vector<const Order*> billed;
  std::vector<std::pair<const Order*, const Payment*>> payments;
  std::vector<const Expense*> expenses;
};

BooksRecords booksRecords(const AppState& state, PeriodBounds bounds);

// The books inside the bounds as three CSV files for an accountant, each table's rows
// by date, records of the same instant in the order of their list.
struct BooksCsv {
  std::string orders;
  std::string payments;
  std::string expenses;
};

BooksCsv booksCsv(const AppState& state, PeriodBounds bounds);

}  // namespace ondaro
