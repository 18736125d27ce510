#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ondaro {

// The names papers are saved under in the documents folder, each part cleaned as
// plain_name_part cleans it and the parts joined by " — ". The business's name is cut first
// when the whole would not fit in a file name, so that the order's code and the bill's
// reference stay; a part that is empty once cleaned is left out.

// "<business> — <code> — <bill reference>.pdf", "<business> — <code>.pdf" without a reference.
std::string bill_file_name(std::string_view business, std::string_view code, std::string_view bill_ref);

// "<business> — books <from> to <to> — orders.csv", then "… — payments.csv" and
// "… — expenses.csv".
std::array<std::string, 3> books_file_names(std::string_view business, std::string_view from, std::string_view to);

}  // namespace ondaro
