/*
 * Turns the books of a period into three CSV tables in two steps. booksRecords goes once through
 * the orders and once through the expenses, collecting pointers to what falls inside the bounds.
 * booksCsv then moves each list into its table function, which sorts it by date and writes a
 * header and one row per record. The pointers lead into the AppState, so the state has to outlive
 * the collected records.
 */
#include "export/books_csv.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "export/csv_writer.h"
#include "format/dates.h"
#include "select/money.h"
#include "select/orders.h"
#include "select/stages.h"
#include "views/spending_by_team.h"
#include "views/statement_line.h"

namespace ondaro {
namespace {

void header(CsvWriter& csv, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) csv.text(name);
  csv.endRow();
}

std::string ordersTable(const AppState& state, std::vector<const Order*> orders) {
  // Each order here must have billing, since the sort and the cells below read it unchecked.
  std::stable_sort(orders.begin(), orders.end(),
                   [](const Order* a, const Order* b) { return a->billing->billedAt < b->billing->billedAt; });
  CsvWriter csv;
  // Names and cells are matched by position alone, so a new column has to go into the same place
  // in both.
  header(csv, {"Order", "Billed on", "Bill reference", "Client", "Title", "Stage", "Cancelled", "Billed value (₹)",
               "Paid (₹)", "Balance (₹)"});
  for (const Order* order : orders) {
    // An order whose stage is not found gets an empty cell instead of losing its row.
    const Stage* stage = stageById(state, order->stageId);
    // Paid and balance are worked out from the order without the bounds, unlike the rows of the
    // payments table.
    csv.text(orderCode(state, *order))
        .text(isoDateLabel(order->billing->billedAt))
        .text(order->billing->billRef)
        .text(clientName(state, *order))
        .text(order->title)
        .text(stage ? std::string_view(stage->name) : std::string_view())
        .text(order->cancelled ? "yes" : "")
        .amount(order->billing->billedValuePaise)
        .amount(paidPaise(*order))
        .amount(duePaise(*order));
    csv.endRow();
  }
  return std::move(csv).take();
}

std::string paymentsTable(const AppState& state, std::vector<std::pair<const Order*, const Payment*>> payments) {
  std::stable_sort(payments.begin(), payments.end(),
                   [](const auto& a, const auto& b) { return a.second->at < b.second->at; });
  CsvWriter csv;
  header(csv, {"Date", "Order", "Client", "Kind", "Method", "Note", "Amount (₹)"});
  for (const auto& [order, payment] : payments) {
    // The order travels with its payment because the code, client and kind all need it. A payment
    // with no note leaves that cell empty.
    csv.text(isoDateLabel(payment->at))
        .text(orderCode(state, *order))
        .text(clientName(state, *order))
        .text(paymentKind(*order, *payment))
        .text(toText(payment->method))
        .text(payment->note.value_or(""))
        .amount(payment->amountPaise);
    csv.endRow();
  }
  return std::move(csv).take();
}

std::string expensesTable(const AppState& state, std::vector<const Expense*> expenses) {
  std::stable_sort(expenses.begin(), expenses.end(), [](const Expense* a, const Expense* b) { return a->at < b->at; });
  CsvWriter csv;
  header(csv, {"Date", "Expense", "Team", "Amount (₹)"});
  for (const Expense* expense : expenses) {
    csv.text(isoDateLabel(expense->at))
        .text(expense->label)
        .text(spendingGroupName(state, *expense))
        .amount(expense->amountPaise);
    csv.endRow();
  }
  return std::move(csv).take();
}

}  // namespace

BooksRecords booksRecords(const AppState& state, PeriodBounds bounds) {
  BooksRecords records;
  for (const Order& order : state.orders) {
    // The payment callback is handed only the payment, so it captures the order to store the pair.
    inTheBooks(
        order, bounds.from, bounds.to, [&](const Order& bill) { records.billed.push_back(&bill); },
        [&](const Payment& payment) { records.payments.emplace_back(&order, &payment); });
  }
  for (const Expense& expense : state.expenses) {
    if (inPeriod(expense.at, bounds.from, bounds.to)) records.expenses.push_back(&expense);
  }
  return records;
}

BooksCsv booksCsv(const AppState& state, PeriodBounds bounds) {
  BooksRecords records = booksRecords(state, bounds);
  // All three members are strings, so tables given in another order would still compile and end up
  // under the wrong names.
  return {ordersTable(state, std::move(records.billed)), paymentsTable(state, std::move(records.payments)),
          expensesTable(state, std::move(records.expenses))};
}

}  // namespace ondaro
