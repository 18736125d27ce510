/*
 * Checks the three CSV files the `booksCsv` view gives for a range of days. A state, from the
 * kulfi sample or from fixtures, goes through the view, its texts are parsed back into cells by a
 * small strict reader, and the cells are compared with expected rows or summed by column. The sums
 * are held against booksTotals over the same bounds, so the files and the totals cannot drift
 * apart unnoticed. Ranges are given as local calendar days, and their edges, refusals and empty
 * results have tests of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/books_csv.h"
#include "format/dates.h"
#include "local_clock.h"
#include "select/money.h"
#include "select_fixture.h"
#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;
using Rows = std::vector<std::vector<std::string>>;

// Spreadsheet programs take this UTF-8 mark as the sign of the encoding; without it the ₹ in the
// headers may come out garbled.
const std::string kMark = "\xEF\xBB\xBF";

// The file read back the way a spreadsheet reads it: the mark, then CRLF-ended rows of
// comma-separated cells, quoted cells with their quotes doubled. Fails the test on
// anything else.
Rows readCsv(const std::string& text) {
  // Reads one character at a time with one of lookahead; `quoted` decides whether a comma or a
  // line end is data or structure. For the text "a ""b""" the first quote opens the cell, each
  // pair adds one quote, and the last one closes it, giving a "b".
  Rows rows;
  EXPECT_EQ(text.rfind(kMark, 0), 0u) << "the file starts with the byte-order mark";
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  for (std::size_t i = kMark.size(); i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        cell += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"' && cell.empty()) {
      // Only a quote at the start of a cell opens quoting; one further in is kept as an ordinary
      // character.
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(cell));
      // A moved-from string holds no particular value, so it is cleared before the next cell is
      // collected.
      cell.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(std::move(cell));
      cell.clear();
      rows.push_back(std::move(row));
      row.clear();
      ++i;
    } else {
      EXPECT_NE(c, '\n') << "a bare LF ends no row";
      cell += c;
    }
  }
  EXPECT_FALSE(quoted) << "a quote is left open";
  // A row is stored only at its CRLF, so anything left here is a last row without one, and it
  // would be missing from the result.
  EXPECT_TRUE(row.empty() && cell.empty()) << "the last row ends with CRLF";
  return rows;
}

// "7200.00" → 720000, "-0.05" → -5.
Paise paiseOf(const std::string& amount) {
  // The dot must stand third from the end, so that dropping it turns rupees into paise: in "-0.05"
  // it is at 2 = 5 − 3, and "0" + "05" reads as 5 before the sign is put back.
  const bool negative = !amount.empty() && amount[0] == '-';
  const std::size_t dot = amount.find('.');
  EXPECT_EQ(dot, amount.size() - 3) << amount;
  const std::string digits = amount.substr(negative ? 1 : 0, dot - (negative ? 1 : 0)) + amount.substr(dot + 1);
  const Paise magnitude = std::stoll(digits);
  return negative ? -magnitude : magnitude;
}

// Row 0 is the header, whose text is not an amount. at() throws if a row is too short for the
// column.
Paise columnSum(const Rows& rows, std::size_t column) {
  Paise sum = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) sum += paiseOf(rows[i].at(column));
  return sum;
}

struct Tables {
  Rows orders;
  Rows payments;
  Rows expenses;
};

Tables tablesFor(const AppState& state, const std::string& from, const std::string& to) {
  const Json files = view(state, "booksCsv", {{"from", from}, {"to", to}});
  EXPECT_EQ(files["ok"], true) << from << " to " << to;
  EXPECT_EQ(files["from"], from);
  EXPECT_EQ(files["to"], to);
  EXPECT_EQ(files["business"], state.business.name);
  return {readCsv(files["orders"]), readCsv(files["payments"]), readCsv(files["expenses"])};
}

TEST(BooksCsvTest, KulfiTablesRowByRow) {
  Session session("kulfi");
  const Tables tables =
      tablesFor(session.state(), isoDateLabel(Timestamp(kDrawnAt - 30 * kMsPerDay)), isoDateLabel(Timestamp(kDrawnAt + kMsPerDay)));
  const Order& o4 = session.order("o4");
  const Order& o5 = session.order("o5");
  const Order& o2 = session.order("o2");
  // o2 has no row here as it is not billed yet, though its advance is among the payments below.
  EXPECT_EQ(tables.orders,
            (Rows{{"Order", "Billed on", "Bill reference", "Client", "Title", "Stage", "Cancelled", "Billed value (₹)",
                   "Paid (₹)", "Balance (₹)"},
                  {"MKH·05", isoDateLabel(o5.billing->billedAt), "MKH/2026-27/036", "Kulkarni Wedding",
                   "Kulfi counter — 1,200 matka kulfis for the reception", "Paid", "", "95000.00", "95000.00", "0.00"},
                  {"MKH·04", isoDateLabel(o4.billing->billedAt), "MKH/2026-27/041", "Hotel Sahyadri Grand",
                   "Rose kulfi — 240 pcs for the anniversary dinner", "Billed", "", "7200.00", "4000.00", "3200.00"}}));
  EXPECT_EQ(tables.payments,
            (Rows{{"Date", "Order", "Client", "Kind", "Method", "Note", "Amount (₹)"},
                  {isoDateLabel(o5.payments[0].at), "MKH·05", "Kulkarni Wedding", "Payment", "Bank",
                   "RTGS from the Kulkarni family", "95000.00"},
                  {isoDateLabel(o2.payments[0].at), "MKH·02", "Joshi Caterers", "Advance", "UPI",
                   "50% advance from Mr Joshi, UPI ref 4417", "22500.00"},
                  {isoDateLabel(o4.payments[0].at), "MKH·04", "Hotel Sahyadri Grand", "Payment", "Bank",
                   "NEFT from Hotel Sahyadri Grand", "4000.00"}}));
  // Oldest first. An expense tied to no team is put down to the whole business.
  EXPECT_EQ(tables.expenses, (Rows{{"Date", "Expense", "Team", "Amount (₹)"},
                                   {isoDateLabel(Timestamp(kDrawnAt - 12 * kMsPerDay)), "Matka pots — 500 pcs",
                                    "Whole business", "3500.00"},
                                   {isoDateLabel(Timestamp(kDrawnAt - 7 * kMsPerDay)), "Milk — daily vendor", "Kitchen",
                                    "12500.00"},
                                   {isoDateLabel(Timestamp(kDrawnAt - 4 * kMsPerDay)), "Petrol — delivery scooters",
                                    "Delivery", "2100.00"},
                                   {isoDateLabel(Timestamp(kDrawnAt - 2 * kMsPerDay)), "Dry ice slabs x4", "Kitchen",
                                    "480.00"}}));
}

// The property the accountant relies on: the files add up to the books' tiles for the
// same days, whatever happened to the orders — reversals, cancellations, overpayment.
TEST(BooksCsvTest, SumsEqualTheBooksTotalsForTheSameDays) {
  Session session("kulfi");
  // This reference starts with =, which a spreadsheet would run as a formula, so the file is
  // expected to put an apostrophe before it.
  session.apply(R"({"type": "MARK_BILLED", "orderId": "o8", "billRef": "=cmd|' /C calc'!A0"})");
  // 3000000 paise is ₹30,000, which is ₹6,000 more than o8 still owed.
  session.apply(R"({"type": "RECORD_PAYMENT", "orderId": "o8", "amountPaise": 3000000, "method": "Cash"})");
  // Taking o4 back to ready drops it from the billed orders, and its ₹4,000 comes back as a
  // payment of −4,000.
  session.apply(
      R"({"type": "MOVE_STAGE", "orderId": "o4", "toStageId": "ready", "reason": "Recount", "paymentsChoice": "reverse"})");
  session.apply(R"({"type": "CANCEL_ORDER", "orderId": "o5", "reason": "Called off", "paymentsChoice": "keep"})");
  session.apply(R"({"type": "MARK_BILLED", "orderId": "o2", "billRef": "MKH/2026-27/050"})");

  const Timestamp loaded(kDrawnAt);
  const struct {
    const char* what;
    Timestamp first;
    Timestamp last;
  } ranges[] = {
      {"a month around the sample", Timestamp(kDrawnAt - 30 * kMsPerDay), Timestamp(kDrawnAt + kMsPerDay)},
      {"the day it was loaded", loaded, loaded},
      {"the day before", Timestamp(kDrawnAt - kMsPerDay), Timestamp(kDrawnAt - kMsPerDay)},
      {"the week before", Timestamp(kDrawnAt - 7 * kMsPerDay), Timestamp(kDrawnAt - kMsPerDay)},
      {"a year later", Timestamp(kDrawnAt + 365 * kMsPerDay), Timestamp(kDrawnAt + 366 * kMsPerDay)},
  };
  for (const auto& range : ranges) {
    const std::string from = isoDateLabel(range.first);
    const std::string to = isoDateLabel(range.last);
    // Turns the two day labels into the instants booksTotals needs, so both sides answer for the
    // same days.
    const std::optional<PeriodBounds> bounds = dayRangeBounds(from, to);
    ASSERT_TRUE(bounds) << range.what;
    const BooksTotals totals = booksTotals(session.state(), bounds->from, bounds->to);
    const Tables tables = tablesFor(session.state(), from, to);
    EXPECT_EQ(columnSum(tables.orders, 7), totals.billedPaise) << range.what;
    EXPECT_EQ(columnSum(tables.payments, 6), totals.receivedPaise) << range.what;
    EXPECT_EQ(columnSum(tables.expenses, 3), totals.expensesPaise) << range.what;
  }

  const Tables all = tablesFor(session.state(), isoDateLabel(Timestamp(kDrawnAt - 30 * kMsPerDay)),
                               isoDateLabel(Timestamp(kDrawnAt + kMsPerDay)));
  // o4 moved back below billing is no longer billed; o8 and o2 are, after o5.
  ASSERT_EQ(all.orders.size(), 4u);
  EXPECT_EQ(all.orders[1][0], "MKH·05");
  EXPECT_EQ(all.orders[1][6], "yes") << "a cancelled order billed in the range is in the books";
  EXPECT_EQ(all.orders[2][0], "MKH·08");
  EXPECT_EQ(all.orders[2][2], "'=cmd|' /C calc'!A0") << "a bill reference that starts a formula is text";
  EXPECT_EQ(all.orders[2][9], "-6000.00") << "money over the bill is a negative balance";
  EXPECT_EQ(all.payments.back()[1], "MKH·04");
  EXPECT_EQ(all.payments.back()[6], "-4000.00") << "a reversal is listed with its sign";
}

// Both days are included: from the first's local midnight to the midnight after the last.
TEST(BooksCsvTest, RangeEdgesAreLocalMidnights) {
  AppState state = fixture::workflowState();
  // The name starts like a formula and holds a comma and quotes, so one cell tries the apostrophe
  // and the quoting together.
  state.clients = List<Client>{{"c-1", "=1+2, \"Joshi\"", "+91 90000 00000", "Net-15"}};
  Order atFrom = fixture::billedAt(fixture::order("o1", "billed", 100000), 100000);
  // The first instant of the range, which belongs to it; the bill at 1 February's midnight is the
  // first instant outside.
  atFrom.billing->billedAt = localTime(2027, 1, 1);
  Order afterTo = fixture::billedAt(fixture::order("o2", "billed", 200000), 200000);
  afterTo.billing->billedAt = localTime(2027, 2, 1);
  // Only its payments matter: the order has no row in the orders table, yet the payments dated
  // inside the range are listed.
  Order lastMoment = fixture::withPayments(fixture::order("o3", "billed"), {50'000, 70'000, 90'000});
  lastMoment.payments = List<Payment>{Payment{50'000, PaymentMethod::UPI, localTime(2027, 1, 1), "Meera", "first"},
                                      Payment{70'000, PaymentMethod::Cash, localTime(2027, 1, 31, 23, 59, 59, 999),
                                              "Meera", "=HYPERLINK(\"x\")"},
                                      Payment{90'000, PaymentMethod::Bank, localTime(2027, 2, 1), "Meera", std::nullopt}};
  state.orders = List<Order>{atFrom, afterTo, lastMoment};
  // One millisecond before the range, one on its first instant with a team the state does not
  // have, and one with no team.
  state.expenses = List<Expense>{{"e1", "Before", 1000, Timestamp(localTime(2027, 1, 1).ms() - 1), "kitchen"},
                                 {"e2", "Gone team", 2000, localTime(2027, 1, 1), "t-gone"},
                                 {"e3", "Everyone", 3000, localTime(2027, 1, 31, 12), std::nullopt}};

  const Tables tables = tablesFor(state, "2027-01-01", "2027-01-31");
  ASSERT_EQ(tables.orders.size(), 2u);
  EXPECT_EQ(tables.orders[1][0], "MKH·01");
  EXPECT_EQ(tables.orders[1][1], "2027-01-01");
  EXPECT_EQ(tables.orders[1][3], "'=1+2, \"Joshi\"");
  std::vector<std::string> notes;
  for (std::size_t i = 1; i < tables.payments.size(); ++i) notes.push_back(tables.payments[i][5]);
  EXPECT_EQ(notes, (std::vector<std::string>{"first", "'=HYPERLINK(\"x\")"}));
  EXPECT_EQ(tables.payments[2][0], "2027-01-31");
  ASSERT_EQ(tables.expenses.size(), 3u);
  EXPECT_EQ(tables.expenses[1], (std::vector<std::string>{"2027-01-01", "Gone team", "Team", "20.00"}));
  EXPECT_EQ(tables.expenses[2], (std::vector<std::string>{"2027-01-31", "Everyone", "Whole business", "30.00"}));
}

TEST(BooksCsvTest, NoFilesForAMissingUnrealOrBackwardRange) {
  Session session("kulfi");
  // An empty day, a day not in the calendar, one without its leading zeros, a From after the To,
  // and a number where text belongs.
  const std::pair<Json, Json> cases[] = {
      {"", "2027-01-31"},         {"2027-01-01", ""},           {"2027-02-30", "2027-03-01"},
      {"2027-1-1", "2027-01-31"}, {"2027-02-01", "2027-01-31"}, {7, "2027-01-31"},
  };
  for (const auto& [from, to] : cases) {
    EXPECT_EQ(view(session.state(), "booksCsv", {{"from", from}, {"to", to}}), (Json{{"ok", false}})) << from << " " << to;
  }
  // With no parameters at all the view refuses as well, instead of falling back to some default
  // range.
  EXPECT_EQ(view(session.state(), "booksCsv"), (Json{{"ok", false}}));
}

TEST(BooksCsvTest, AnEmptyRangeStillHasItsHeaders) {
  // A one-day range is valid; a size of 1 is the header row alone.
  const Tables tables = tablesFor(fixture::workflowState(), "2030-05-01", "2030-05-01");
  EXPECT_EQ(tables.orders.size(), 1u);
  EXPECT_EQ(tables.payments.size(), 1u);
  EXPECT_EQ(tables.expenses, (Rows{{"Date", "Expense", "Team", "Amount (₹)"}}));
}

}  // namespace
}  // namespace ondaro
