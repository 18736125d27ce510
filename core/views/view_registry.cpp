#include "views/view_registry.h"

#include <array>
#include <utility>

#include "views/billing_sheet_view.h"
#include "views/books_view.h"
#include "views/business_picker_view.h"
#include "views/business_view.h"
#include "views/clients_view.h"
#include "views/composer_view.h"
#include "views/navigation_view.h"
#include "views/order_actions_view.h"
#include "views/order_thread_view.h"
#include "views/requests_view.h"
#include "views/route_view.h"
#include "views/switcher_view.h"
#include "views/toast_view.h"
#include "views/workflow_view.h"

namespace ondaro {
namespace {

using Builder = nlohmann::json (*)(const AppState&, const nlohmann::json&, Timestamp);

constexpr std::array<std::pair<std::string_view, Builder>, 16> kViews{{
    {"business", businessView},
    {"route", routeView},
    {"navigation", navigationView},
    {"switcher", switcherView},
    {"toast", toastView},
    {"businessPicker", businessPickerView},
    {"orderThread", orderThreadView},
    {"orderTimeline", orderTimelineView},
    {"orderActions", orderActionsView},
    {"billingSheet", billingSheetView},
    {"composer", composerView},
    {"requests", requestsView},
    {"requestSheet", requestSheetView},
    {"books", booksView},
    {"clients", clientsView},
    {"workflow", workflowView},
}};

}  // namespace

std::optional<nlohmann::json> buildView(std::string_view name, const AppState& state, const nlohmann::json& params,
                                        Timestamp now) {
  for (const auto& [viewName, build] : kViews) {
    if (viewName == name) return build(state, params, now);
  }
  return std::nullopt;
}

}  // namespace ondaro
