/*
 * Writes the message shown after a bill or the books were saved. A problem text decides the
 * outcome: when there is one, the message gives it and there is no button to open anything;
 * otherwise it says what was saved and where.
 */
#include "views/paper_toast_view.h"

#include <optional>
#include <string>

#include "views/bidi_isolate.h"

namespace ondaro {
namespace {

std::string savedText(const ViewParams& params, bool books, const std::string& folder) {
  if (books) {
    // A missing count reads as "0 CSV files"; only exactly 1 takes the singular.
    const std::size_t files = countParam(params, "files").value_or(0);
    return "Saved the books in " + folder + " — " + std::to_string(files) + (files == 1 ? " CSV file" : " CSV files");
  }
  const std::string file = textParam(params, "file");
  if (file.empty()) return "Saved the bill in " + folder;
  return "Saved “" + isolated(file) + "” in " + folder;
}

}  // namespace

void paperToastView(JsonWriter& out, const AppState&, const ViewParams& params, Timestamp) {
  // Every kind other than "books", an absent one included, is worded as a bill.
  const bool books = textParam(params, "kind") == "books";
  const std::string problem = textParam(params, "problem");
  std::string folder = isolated(textParam(params, "folder"));
  if (folder.empty()) folder = "Documents";

  JsonObject toast(out);
  if (!problem.empty()) {
    toast.field("text", std::string(books ? "Could not save the books — " : "Could not save the bill — ") + isolated(problem))
        .field("open", nullptr);
    return;
  }
  toast.field("text", savedText(params, books, folder)).field("open", "Open");
}

}  // namespace ondaro
