/*
 * Builds a CSV file by appending to one string. Each cell first calls separate, which writes the
 * comma a row needs between cells, and endRow ends the row and resets that state. take moves the
 * text out, so it comes last.
 */
#include "export/csv_writer.h"

#include <cstdint>
#include <utility>

namespace ondaro {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool startsLikeAFormula(std::string_view cell) {
  if (cell.empty()) return false;
  switch (cell.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r': return true;
    default: return false;
  }
}

bool needsQuotes(std::string_view cell) { return cell.find_first_of(",\"\r\n") != std::string_view::npos; }

}  // namespace

std::string csvAmount(Paise amountPaise) {
  // The magnitude as unsigned, so that the most negative amount has one too.
  const std::uint64_t magnitude =
      amountPaise < 0 ? 0 - static_cast<std::uint64_t>(amountPaise) : static_cast<std::uint64_t>(amountPaise);
  const std::uint64_t paise = magnitude % 100;
  std::string text = amountPaise < 0 ? "-" : "";
  text += std::to_string(magnitude / 100);
  text += '.';
  // Two separate digits keep the leading zero: -5 has magnitude 5, giving "-", "0", ".", "0", "5".
  text += static_cast<char>('0' + paise / 10);
  text += static_cast<char>('0' + paise % 10);
  return text;
}

CsvWriter::CsvWriter() { text_ = kByteOrderMark; }

void CsvWriter::separate() {
  // A flag is needed because an empty first cell adds nothing to the text, yet must be followed by
  // a comma.
  if (rowStarted_) text_ += ',';
  rowStarted_ = true;
}

CsvWriter& CsvWriter::text(std::string_view cell) {
  separate();
  // A negative number passed as text is guarded too, so sums belong in amount.
  const bool guarded = startsLikeAFormula(cell);
  if (!guarded && !needsQuotes(cell)) {
    text_ += cell;
    return *this;
  }
  text_ += '"';
  // The apostrophe goes inside the quotes: =1+1 is written as "'=1+1".
  if (guarded) text_ += '\'';
  for (char c : cell) {
    if (c == '"') text_ += '"';
    text_ += c;
  }
  text_ += '"';
  return *this;
}

CsvWriter& CsvWriter::amount(Paise amountPaise) {
  separate();
  text_ += csvAmount(amountPaise);
  return *this;
}

void CsvWriter::endRow() {
  text_ += "\r\n";
  rowStarted_ = false;
}

std::string CsvWriter::take() && { return std::move(text_); }

}  // namespace ondaro
