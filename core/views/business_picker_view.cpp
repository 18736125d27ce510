/*
 * Writes the business picker's rows, the offers under them and the reason a last import failed.
 * The rows come in three steps: the fixed samples, the kept businesses from the params, and one
 * row built from the state if neither step held the open business. currentShown passes through all
 * three and decides whether that last row is needed.
 */
#include "views/business_picker_view.h"

#include <array>
#include <string>
#include <string_view>

#include "views/avatar.h"
#include "views/bidi_isolate.h"
#include "views/route_paths.h"

namespace ondaro {
namespace {

struct KnownBusiness {
  std::string_view key;
  std::string_view name;
  std::string_view tagline;
};

constexpr std::array<KnownBusiness, 2> kKnownBusinesses{{
    {"kulfi", "Matka Kulfi House", "Kulfi & ice cream · Pune"},
    {"tiffin", "Annapurna Tiffins", "Tiffin service · Nashik"},
}};

// Has to be one of the keys above; otherwise a page opened with no key would mark no sample and
// get an extra row.
constexpr std::string_view kDefaultKey = "kulfi";

// The key and the query are built for the row and owned by it. The name and tagline are only
// views, so the strings behind them must live until writeRow returns.
struct Row {
  std::string key;
  std::string_view name;
  std::string_view tagline;
  std::string open;
  bool current;
};

void writeRow(JsonWriter& out, const Row& row) {
  JsonObject(out)
      .field("key", row.key)
      .field("name", row.name)
      .field("tagline", row.tagline)
      .field("initials", avatarInitials(row.name))
      .field("open", row.open)
      .field("current", row.current);
}

std::string demoQuery(std::string_view key) { return "?demo=" + pathSegment(key); }
std::string keptQuery(std::string_view id) { return "?business=" + pathSegment(id); }

// The kept businesses the page listed; an entry that is not a whole row is left out.
void writeKeptRows(JsonWriter& out, const ViewParams& params, std::string_view keptId, bool& currentShown) {
  // With no list, or something that is not an array, no row is written and currentShown keeps its
  // value.
  const auto kept = params.find("kept");
  if (kept == params.end() || !kept->is_array()) return;
  for (const auto& business : *kept) {
    if (!business.is_object()) continue;
    const std::string id = textParam(business, "id");
    const std::string name = textParam(business, "name");
    // Only the id and name are required; a missing city leaves an empty tagline.
    if (id.empty() || name.empty()) continue;
    const std::string city = textParam(business, "city");
    // The prefix keeps kept ids apart from sample keys: a kept id "tiffin" becomes "kept:tiffin".
    // Blank ids were dropped above, so an empty keptId marks no row here.
    writeRow(out, {"kept:" + id, name, city, keptQuery(id), id == keptId});
    currentShown = currentShown || id == keptId;
  }
}

// Why the last file chosen to import made no business: the file's name with the loader's
// message, or the host's refusal alone when it read no file.
std::optional<std::string> importProblem(const ViewParams& params) {
  const auto failure = params.find("importFailure");
  if (failure == params.end() || !failure->is_object()) return std::nullopt;
  const std::string message = textParam(*failure, "message");
  // The message decides: a file name without one reports no problem.
  if (message.empty()) return std::nullopt;
  const std::string fileName = textParam(*failure, "fileName");
  std::string problem = "This file could not be imported: ";
  if (!fileName.empty()) problem += isolated(fileName) + " — ";
  return problem + message;
}

}  // namespace

void businessPickerView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const std::string keptId = textParam(params, "keptId");
  std::string current = textParam(params, "current");
  if (current.empty()) current = kDefaultKey;
  // An open kept business outranks the dataset key. Without this, current would fall back to kulfi
  // and mark that sample as well.
  const bool onSample = keptId.empty();

  JsonObject view(out);
  view.field("heading", "Your businesses");
  {
    JsonArray rows(view.key("rows"));
    bool currentShown = false;
    for (const auto& business : kKnownBusinesses) {
      const bool isCurrent = onSample && business.key == current;
      writeRow(rows.out(), {std::string(business.key), business.name, business.tagline, demoQuery(business.key), isCurrent});
      currentShown = currentShown || isCurrent;
    }
    writeKeptRows(rows.out(), params, keptId, currentShown);
    if (!currentShown) {
      // The lists do not know this business, so its name and city come from the loaded state. The
      // key and query still follow onSample, so the row opens the same business again.
      const std::string_view name = state.business.name, city = state.business.city;
      writeRow(rows.out(), onSample ? Row{current, name, city, demoQuery(current), true}
                                    : Row{"kept:" + keptId, name, city, keptQuery(keptId), true});
    }
  }
  view.field("keepCopy", flagParam(params, "canKeep") ? "Keep a copy of this business" : nullptr);
  view.field("startNew", flagParam(params, "canKeep") ? "Start a new business" : nullptr);
  view.field("importFile", flagParam(params, "canImport") ? "Import a business…" : nullptr);
  view.field("join", flagParam(params, "canKeep") ? "Join a business" : nullptr);
  view.field("importProblem", importProblem(params));
  view.field("note", "Switching keeps you signed in as the owner.");
}

}  // namespace ondaro
