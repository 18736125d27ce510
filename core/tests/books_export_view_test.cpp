/*
 * Checks the sheet that asks for the dates of a books export, and the notice shown after a bill or
 * the books were written. Both are views: a state and parameters go in, and the JSON that comes
 * out is compared text by text, with the sheet's clock set by the test. Typed dates may be absent,
 * unreal or in the wrong order, and the sheet then has to show a range, name the problem and hold
 * back its summary accordingly.
 */
#include <gtest/gtest.h>

#include "format/dates.h"
#include "local_clock.h"
#include "select_fixture.h"
#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// An empty text stands for a date not typed. The defaults are Json so that a test can also pass a
// number or null.
Json exportSheet(const AppState& state, Timestamp now, const Json& fromText = "", const Json& toText = "") {
  return viewAt(now, state, "booksExport", {{"fromText", fromText}, {"toText", toText}});
}

TEST(BooksExportViewTest, ThisMonthUnlessOtherDatesAreTyped) {
  const AppState state = fixture::workflowState();
  // Both instants at the edge of a month stay in it: 1 January 00:00 gives January and 31 December
  // 23:59 gives December. February ends on the 29th in 2028 and on the 28th in 2027.
  const struct {
    Timestamp now;
    const char* from;
    const char* to;
  } cases[] = {
      {localTime(2027, 1, 15, 10), "2027-01-01", "2027-01-31"},
      {localTime(2027, 1, 1, 0, 0), "2027-01-01", "2027-01-31"},
      {localTime(2026, 12, 31, 23, 59), "2026-12-01", "2026-12-31"},
      {localTime(2028, 2, 10), "2028-02-01", "2028-02-29"},
      {localTime(2027, 2, 10), "2027-02-01", "2027-02-28"},
      {localTime(2027, 9, 30, 12), "2027-09-01", "2027-09-30"},
  };
  for (const auto& c : cases) {
    const Json sheet = exportSheet(state, c.now);
    EXPECT_EQ(sheet["from"], c.from);
    EXPECT_EQ(sheet["to"], c.to);
    EXPECT_EQ(sheet["valid"], true);
    EXPECT_EQ(sheet["problem"], nullptr);
  }
  // Typed dates win over the month of `now`, and may span a year.
  const Json typed = exportSheet(state, localTime(2027, 1, 15), "2026-04-01", "2027-03-31");
  EXPECT_EQ(typed["from"], "2026-04-01");
  EXPECT_EQ(typed["to"], "2027-03-31");
  EXPECT_EQ(typed["title"], "Export books (CSV)");
  EXPECT_EQ(typed["fromLabel"], "From");
  EXPECT_EQ(typed["toLabel"], "To");
  EXPECT_EQ(typed["note"], "Three CSV files — orders, payments and expenses — saved in your Documents folder.");
  EXPECT_EQ(typed["exportLabel"], "Export");
}

TEST(BooksExportViewTest, ProblemsWithTheDates) {
  const AppState state = fixture::workflowState();
  const Timestamp now = localTime(2027, 1, 15);
  // An unusable date is shown as the edge of the current month, but its problem stays. With From
  // 2027-02-01 and no To, the To becomes 2027-01-31 and the order is wrong. An unreal date is
  // named before a wrong order, as in 2027-13-01 with 2026-01-01. Values that are not text count
  // as not typed.
  const struct {
    Json fromText;
    Json toText;
    const char* from;  // as the sheet shows it
    const char* to;
    Json problem;
  } cases[] = {
      {"2027-01-05", "2027-01-05", "2027-01-05", "2027-01-05", nullptr},
      {"2027-02-01", "2027-01-31", "2027-02-01", "2027-01-31", "Pick a From date on or before the To date."},
      {"2027-02-01", "", "2027-02-01", "2027-01-31", "Pick a From date on or before the To date."},
      {"soon", "", "2027-01-01", "2027-01-31", "Pick a real date."},
      {"", "2027-02-30", "2027-01-01", "2027-01-31", "Pick a real date."},
      {"2027-13-01", "2026-01-01", "2027-01-01", "2026-01-01", "Pick a real date."},
      {"27-01-01", "2027-01-31", "2027-01-01", "2027-01-31", "Pick a real date."},
      {42, nullptr, "2027-01-01", "2027-01-31", nullptr},
  };
  for (const auto& c : cases) {
    const Json sheet = exportSheet(state, now, c.fromText, c.toText);
    const std::string what = c.fromText.dump() + " to " + c.toText.dump();
    EXPECT_EQ(sheet["from"], c.from) << what;
    EXPECT_EQ(sheet["to"], c.to) << what;
    EXPECT_EQ(sheet["problem"], c.problem) << what;
    EXPECT_EQ(sheet["valid"], c.problem.is_null()) << what;
    if (!c.problem.is_null()) EXPECT_EQ(sheet["summary"], "") << what;
  }
}

TEST(BooksExportViewTest, SummaryCountsWhatTheFilesWillHold) {
  AppState state = fixture::workflowState();
  Order billed = fixture::billedAt(fixture::order("o1", "billed", 100000), 100000);
  billed.billing->billedAt = localTime(2027, 1, 3);
  // One payment in each of two months, so each range below catches one of them, while the bill and
  // the expense fall in January alone.
  billed.payments = List<Payment>{Payment{50'000, PaymentMethod::UPI, localTime(2027, 1, 4), "Meera", std::nullopt},
                                  Payment{50'000, PaymentMethod::UPI, localTime(2027, 2, 4), "Meera", std::nullopt}};
  state.orders = List<Order>{billed};
  state.expenses = List<Expense>{{"e1", "Milk", 1000, localTime(2027, 1, 31, 23, 59), "kitchen"}};
  const Timestamp now = localTime(2027, 1, 15);
  EXPECT_EQ(exportSheet(state, now)["summary"], "1 order billed, 1 payment and 1 expense from 1 Jan 2027 to 31 Jan 2027.");
  // Zero takes the plural, and September is shortened to Sept.
  EXPECT_EQ(exportSheet(state, now, "2027-02-01", "2027-09-30")["summary"],
            "0 orders billed, 1 payment and 0 expenses from 1 Feb 2027 to 30 Sept 2027.");

  Session session("kulfi");
  const Json kulfi = viewAt(Timestamp(kDrawnAt), session.state(), "booksExport",
                            {{"fromText", isoDateLabel(Timestamp(kDrawnAt - 30 * kMsPerDay))},
                             {"toText", isoDateLabel(Timestamp(kDrawnAt + kMsPerDay))}});
  // rfind from position 0 tests the beginning only; the dates after it move with kDrawnAt.
  EXPECT_EQ(kulfi["summary"].get<std::string>().rfind("2 orders billed, 3 payments and 4 expenses from ", 0), 0u)
      << kulfi["summary"];
}

TEST(BooksExportViewTest, TheBooksOfferTheExport) {
  Session session("kulfi");
  EXPECT_EQ(view(session.state(), "books")["exportLabel"], "Export books (CSV)");
}

TEST(PaperToastViewTest, WordsAfterAPaperWasWrittenOrNot) {
  const AppState state = fixture::workflowState();
  // A problem decides the words even when a file count is given, and then there is nothing to
  // open. Without a folder the text says Documents, and a count of 1 takes the singular.
  const struct {
    Json params;
    const char* text;
    Json open;
  } cases[] = {
      {{{"kind", "bill"}, {"file", "Matka Kulfi House — MKH·04 — MKH-2026-27-041.pdf"}, {"folder", "Documents"}},
       "Saved “Matka Kulfi House — MKH·04 — MKH-2026-27-041.pdf” in Documents",
       "Open"},
      {{{"kind", "bill"}, {"file", "Tiffin — TIF·02.pdf"}, {"folder", "Dokumente"}},
       "Saved “Tiffin — TIF·02.pdf” in Dokumente",
       "Open"},
      {{{"kind", "books"}, {"files", 3}, {"folder", "Documents"}}, "Saved the books in Documents — 3 CSV files", "Open"},
      {{{"kind", "books"}, {"files", 1}, {"folder", "Documents"}}, "Saved the books in Documents — 1 CSV file", "Open"},
      {{{"kind", "books"}, {"files", 3}}, "Saved the books in Documents — 3 CSV files", "Open"},
      {{{"kind", "bill"}, {"problem", "The Documents folder /x/y cannot be written: Permission denied"}},
       "Could not save the bill — The Documents folder /x/y cannot be written: Permission denied",
       nullptr},
      {{{"kind", "books"}, {"files", 3}, {"problem", "a bill is being written already"}},
       "Could not save the books — a bill is being written already",
       nullptr},
  };
  for (const auto& c : cases) {
    const Json toast = view(state, "paperToast", c.params);
    EXPECT_EQ(toast, (Json{{"text", c.text}, {"open", c.open}})) << c.params.dump();
  }
}

// A file named after a right-to-left business cannot turn the notice's words around it.
TEST(PaperToastViewTest, ARightToLeftFileNameIsIsolated) {
  const Json toast = view(fixture::workflowState(), "paperToast", {{"kind", "bill"}, {"file", "مطبخ — MKH·01.pdf"}});
  // The marks enclose the file name only; the quotes and the words around stay outside them.
  EXPECT_EQ(toast["text"], "Saved “\u2068مطبخ — MKH·01.pdf\u2069” in Documents");
}

}  // namespace
}  // namespace ondaro
