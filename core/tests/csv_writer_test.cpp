/*
 * Pins down the exact bytes CsvWriter produces: a byte order mark, cells parted by commas, and
 * rows ended by CR LF. Cells are added to the current row, endRow() closes it, and take() moves
 * the text out of a writer that is finished with. Text is quoted and guarded where needed; amounts
 * are not.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "export/csv_writer.h"

namespace ondaro {
namespace {

// The byte order mark of UTF-8, expected once at the start even when there are no rows.
const std::string kMark = "\xEF\xBB\xBF";

std::string oneTextCell(std::string_view cell) {
  CsvWriter csv;
  csv.text(cell);
  csv.endRow();
  return std::move(csv).take();
}

// Spreadsheets may run a cell that begins like a formula, so text starting with =, +, -, @, a tab
// or a CR gets an apostrophe in front and is quoted too: -5 becomes "'-5". The first character
// alone decides, so "a=b+c" stays as it is.
TEST(CsvWriterTest, TextCellsAreQuotedOrGuardedOnlyWhenTheyMustBe) {
  const struct {
    const char* what;
    std::string cell;
    std::string written;
  } cases[] = {
      {"plain", "Hotel Sahyadri Grand", "Hotel Sahyadri Grand"},
      {"empty", "", ""},
      {"other scripts", "जोशी कॅटरर्स ₹", "जोशी कॅटरर्स ₹"},
      {"a comma", "Joshi, Caterers", "\"Joshi, Caterers\""},
      {"quotes doubled", "12\" matka", "\"12\"\" matka\""},
      {"CR LF inside", "line one\r\nline two", "\"line one\r\nline two\""},
      {"LF inside", "a\nb", "\"a\nb\""},
      {"a formula", "=SUM(A1:A9)", "\"'=SUM(A1:A9)\""},
      {"a plus", "+91 98220 41735", "\"'+91 98220 41735\""},
      {"a minus", "-cmd", "\"'-cmd\""},
      {"a number-looking text", "-5", "\"'-5\""},
      {"an at sign", "@SUM(1)", "\"'@SUM(1)\""},
      {"a leading tab", "\t=1", "\"'\t=1\""},
      {"a leading CR", "\r=1", "\"'\r=1\""},
      {"guarded and quoted", "=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
      {"a formula sign later on", "a=b+c", "a=b+c"},
      {"a leading space", " =1", " =1"},
  };
  for (const auto& c : cases) EXPECT_EQ(oneTextCell(c.cell), kMark + c.written + "\r\n") << c.what;
}

// The sign must survive when the rupees are zero: -5 paise is -0.05. The smallest value is here
// because its positive counterpart does not fit in 64 bits.
TEST(CsvWriterTest, AmountsAreRupeesWithTwoDecimalsAndNeverGuarded) {
  const struct {
    Paise paise;
    const char* written;
  } cases[] = {
      {0, "0.00"},
      {5, "0.05"},
      {99, "0.99"},
      {100, "1.00"},
      {720000, "7200.00"},
      {-400000, "-4000.00"},
      {-5, "-0.05"},
      {123456789012, "1234567890.12"},
      {std::numeric_limits<Paise>::max(), "92233720368547758.07"},
      {std::numeric_limits<Paise>::min(), "-92233720368547758.08"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(csvAmount(c.paise), c.written) << c.paise;
    CsvWriter csv;
    csv.amount(c.paise);
    csv.endRow();
    EXPECT_EQ(std::move(csv).take(), kMark + c.written + "\r\n") << c.paise;
  }
}

TEST(CsvWriterTest, RowsOfCellsWithTheMarkOnceAndCrlfEndings) {
  CsvWriter csv;
  csv.text("Order").text("Client").text("Amount (₹)");
  csv.endRow();
  csv.text("MKH·04").text("Sahyadri, Pune").amount(-400000);
  csv.endRow();
  // An empty text writes nothing, but its comma still holds the column: ",,0.05".
  csv.text("").text("").amount(5);
  csv.endRow();
  EXPECT_EQ(std::move(csv).take(), kMark +
                                       "Order,Client,Amount (₹)\r\n"
                                       "MKH·04,\"Sahyadri, Pune\",-4000.00\r\n"
                                       ",,0.05\r\n");
}

TEST(CsvWriterTest, AnEmptyTableIsTheMarkAlone) { EXPECT_EQ(CsvWriter().take(), kMark); }

}  // namespace
}  // namespace ondaro
