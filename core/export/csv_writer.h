#pragma once

#include <string>
#include <string_view>

#include "model/records.h"

namespace ondaro {

// A table as a CSV file that a spreadsheet opens the same in any locale: UTF-8 with
// its byte-order mark first, rows ended by CRLF, cells separated by commas.
//
// A text cell is quoted (inner quotes doubled) when it holds a comma, a quote, CR or
// LF. One that starts with a character a spreadsheet reads as the start of a formula
// (= + - @, tab, CR) gets a leading apostrophe and quotes, so it shows as the text it
// is and never runs. Amount cells are plain numbers, never guarded.
class CsvWriter {
 public:
  CsvWriter();

  CsvWriter& text(std::string_view cell);
  CsvWriter& amount(Paise amountPaise);
  void endRow();

  // The file's text, taken out of the writer.
  std::string take() &&;

 private:
  void separate();

  std::string text_;
  bool rowStarted_ = false;
};

// Rupees with two decimals and a dot, no grouping, an ASCII minus: "7200.00", "-4000.00",
// "0.05".
std::string csvAmount(Paise amountPaise);

}  // namespace ondaro
