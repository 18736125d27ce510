/*
 * Finds the function that draws a screen by the screen's name and runs it. The views share one
 * signature, so a single table can hold them all, and a view that needs no parameters or clock
 * just ignores them. buildView searches the table, lets the match write into a fresh JsonWriter
 * and returns the text; viewNames lists the same table, so the two cannot disagree about which
 * screens exist.
 */
#include "views/view_registry.h"

#include <array>
#include <utility>

#include "views/json_writer.h"

#include "views/bill_paper_view.h"
#include "views/billing_sheet_view.h"
#include "views/books_csv_view.h"
#include "views/books_export_view.h"
#include "views/books_view.h"
#include "views/business_picker_view.h"
#include "views/business_settings_view.h"
#include "views/business_view.h"
#include "views/channel_sheets_view.h"
#include "views/clients_view.h"
#include "views/composer_view.h"
#include "views/inbox_view.h"
#include "views/invite_sheet_view.h"
#include "views/join_sheet_view.h"
#include "views/kept_status_view.h"
#include "views/member_queue_view.h"
#include "views/moved_route_view.h"
#include "views/navigation_view.h"
#include "views/new_business_sheet_view.h"
#include "views/new_order_sheet_view.h"
#include "views/new_person_sheet_view.h"
#include "views/new_team_sheet_view.h"
#include "views/order_actions_view.h"
#include "views/order_board_view.h"
#include "views/order_calendar_view.h"
#include "views/order_thread_view.h"
#include "views/paper_toast_view.h"
#include "views/owner_home_view.h"
#include "views/requests_view.h"
#include "views/route_view.h"
#include "views/switcher_view.h"
#include "views/sync_connect_view.h"
#include "views/sync_status_view.h"
#include "views/team_channel_view.h"
#include "views/team_channels_view.h"
#include "views/toast_view.h"
#include "views/today_digest_view.h"
#include "views/workflow_view.h"

namespace ondaro {
namespace {

using Builder = void (*)(JsonWriter&, const AppState&, const ViewParams&, Timestamp);

// A new view needs its header above, a row here and a higher count. A row too many does not
// compile, but a count set too high does: it leaves entries with an empty name and a null
// function, which viewNames would list and buildView would call for an empty name. Names must be
// unique, since the search stops at the first match.
constexpr std::array<std::pair<std::string_view, Builder>, 43> kViews{{
    {"business", businessView},
    {"route", routeView},
    {"navigation", navigationView},
    {"switcher", switcherView},
    {"toast", toastView},
    {"keptStatus", keptStatusView},
    {"businessPicker", businessPickerView},
    {"orderThread", orderThreadView},
    {"orderTimeline", orderTimelineView},
    {"orderActions", orderActionsView},
    {"billingSheet", billingSheetView},
    {"composer", composerView},
    {"requests", requestsView},
    {"requestSheet", requestSheetView},
    {"ownerHome", ownerHomeView},
    {"inbox", inboxView},
    {"newOrderSheet", newOrderSheetView},
    {"orderBoard", orderBoardView},
    {"todayDigest", todayDigestView},
    {"orderCalendar", orderCalendarView},
    {"memberQueue", memberQueueView},
    {"teamChannels", teamChannelsView},
    {"teamList", teamListView},
    {"teamChannel", teamChannelView},
    {"channelTimeline", channelTimelineView},
    {"broadcastSheet", broadcastSheetView},
    {"notificationRules", notificationRulesView},
    {"books", booksView},
    {"clients", clientsView},
    {"workflow", workflowView},
    {"businessSettings", businessSettingsView},
    {"newTeamSheet", newTeamSheetView},
    {"newPersonSheet", newPersonSheetView},
    {"newBusinessSheet", newBusinessSheetView},
    {"syncStatus", syncStatusView},
    {"syncConnect", syncConnectView},
    {"inviteSheet", inviteSheetView},
    {"joinSheet", joinSheetView},
    {"movedRoute", movedRouteView},
    {"billPaper", billPaperView},
    {"booksExport", booksExportView},
    {"booksCsv", booksCsvView},
    {"paperToast", paperToastView},
}};

}  // namespace

// An unknown name gives nothing rather than an empty text, which lets the caller tell it from a
// drawn view; the page's bindings turn it into "null".
std::optional<std::string> buildView(std::string_view name, const AppState& state, const ViewParams& params,
                                     Timestamp now) {
  for (const auto& [viewName, build] : kViews) {
    // The match is exact, upper and lower case included: "todayDigest" is found, "todaydigest" is
    // not.
    if (viewName != name) continue;
    JsonWriter out;
    build(out, state, params, now);
    // The text is copied into a string of its own because the writer ends with this pass of the
    // loop.
    return std::string(out.text());
  }
  return std::nullopt;
}

// Names come in table order. They point at the table's string literals, so they stay valid after
// the vector is gone.
std::vector<std::string_view> viewNames() {
  std::vector<std::string_view> names;
  for (const auto& view : kViews) names.push_back(view.first);
  return names;
}

}  // namespace ondaro
