#include "views/today_digest_view.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "format/dates.h"
#include "format/rupees.h"
#include "select/identity.h"
#include "select/money.h"
#include "select/orders.h"
#include "select/stages.h"
#include "time/calendar_date.h"
#include "views/avatar.h"
#include "select/last_result.h"
#include "views/message_preview.h"
#include "views/order_facts.h"
#include "views/request_card.h"
#include "views/route_paths.h"
#include "views/stage_stamp.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

using Positions = std::vector<std::uint32_t>;

struct DigestLists {
  Positions reply;
  Positions requests;
  Positions due;
  Positions billing;
};

struct DigestKey {
  List<Order> orders;
  List<Request> requests;
  List<Stage> stages;
  std::string ownerName;
  std::int64_t today;
  bool operator==(const DigestKey& other) const {
    return orders.sameAs(other.orders) && requests.sameAs(other.requests) && stages.sameAs(other.stages) &&
           ownerName == other.ownerName && today == other.today;
  }
};

std::optional<StageLock> lockOf(const AppState& state, const Order& order) {
  const Stage* stage = stageById(state, order.stageId);
  return stage ? stage->lock : std::nullopt;
}

DigestLists listsOf(const AppState& state, std::int64_t today) {
  const auto& facts = orderFacts(state);
  DigestLists lists;
  for (std::uint32_t i = 0; i < state.orders.size(); ++i) {
    const Order& order = state.orders[i];
    if (order.cancelled) continue;
    if (facts[i].awaitingReply) lists.reply.push_back(i);
    const auto lock = lockOf(state, order);
    if (lock != StageLock::Paid && order.due.valid() && facts[i].dueDay <= today) lists.due.push_back(i);
    if (lock == StageLock::Delivered || lock == StageLock::Billed) lists.billing.push_back(i);
  }
  std::stable_sort(lists.due.begin(), lists.due.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return state.orders[a].due < state.orders[b].due; });
  for (std::uint32_t i = 0; i < state.requests.size(); ++i) {
    if (state.requests[i].status == RequestStatus::Pending) lists.requests.push_back(i);
  }
  return lists;
}

const DigestLists& digestLists(const AppState& state, std::int64_t today) {
  static LastResult<DigestKey, DigestLists> last;
  const DigestKey key{state.orders.records(), state.requests, state.stages, state.business.ownerName, today};
  return last.get(key, [&] { return listsOf(state, today); });
}

nlohmann::json orderLine(const AppState& state, const Order& order) {
  return {{"id", order.id},
          {"path", orderPath(order.id)},
          {"name", clientName(state, order)},
          {"code", orderCode(state, order)}};
}

nlohmann::json replyRow(const AppState& state, const Order& order) {
  auto row = orderLine(state, order);
  row["avatar"] = toJson(avatarLook(row["name"].get<std::string>()));
  row["meta"] = messagePreview(lastMessage(order));
  return row;
}

nlohmann::json dueRow(const AppState& state, const Order& order, Timestamp now, std::int64_t today) {
  auto row = orderLine(state, order);
  const bool overdue = localDayNumber(order.due.ms()) < today;
  row["meta"] = (overdue ? "overdue · " : "due ") + dayLabel(order.due, now);
  const Stage* stage = stageById(state, order.stageId);
  row["stamp"] = stage ? stageStamp(*stage) : nlohmann::json(nullptr);
  return row;
}

nlohmann::json billingRow(const AppState& state, const Order& order) {
  auto row = orderLine(state, order);
  if (order.billing) {
    row["meta"] = "Billed · " + formatRupees(duePaise(order)) + " due";
    row["button"] = "Payment";
  } else {
    row["meta"] = "Work done — not billed yet";
    row["button"] = "Mark billed";
  }
  return row;
}

// Hands out the rows the page asked for, section after section.
class RowBudget {
 public:
  explicit RowBudget(std::size_t rows) : left_(rows) {}
  bool spent() const { return left_ == 0; }
  bool cut() const { return cut_; }

  template <class MakeRow>
  nlohmann::json section(std::string kind, std::string title, std::string empty, const Positions& positions,
                         MakeRow makeRow) {
    nlohmann::json rows = nlohmann::json::array();
    const std::size_t shown = std::min(left_, positions.size());
    for (std::size_t i = 0; i < shown; ++i) rows.push_back(makeRow(positions[i]));
    left_ -= shown;
    if (shown < positions.size()) cut_ = true;
    return {{"kind", std::move(kind)},
            {"title", std::move(title)},
            {"empty", positions.empty() ? nlohmann::json(std::move(empty)) : nlohmann::json(nullptr)},
            {"rows", std::move(rows)}};
  }

 private:
  std::size_t left_;
  bool cut_ = false;
};

}  // namespace

nlohmann::json todayDigestView(const AppState& state, const nlohmann::json& params, Timestamp now) {
  const std::int64_t today = localDayNumber(now.ms());
  const DigestLists& lists = digestLists(state, today);
  RowBudget budget(countParam(params, "limit").value_or(kDigestRows));
  const auto order = [&](std::uint32_t position) -> const Order& { return state.orders[position]; };

  nlohmann::json sections = nlohmann::json::array();
  sections.push_back(budget.section("reply", "Needs your reply · " + std::to_string(lists.reply.size()),
                                    "All caught up.", lists.reply,
                                    [&](std::uint32_t i) { return replyRow(state, order(i)); }));
  if (!budget.cut()) {
    sections.push_back(budget.section("request", "Waiting on you · " + std::to_string(lists.requests.size()),
                                      "All clear — nothing pending.", lists.requests,
                                      [&](std::uint32_t i) { return requestCard(state, state.requests[i], false); }));
  }
  if (!budget.cut()) {
    sections.push_back(budget.section("due", "Due today", "Nothing due today.", lists.due,
                                      [&](std::uint32_t i) { return dueRow(state, order(i), now, today); }));
  }
  if (!budget.cut() && canSeeMoney(state)) {
    sections.push_back(budget.section("billing", "Billing", "Nothing to bill.", lists.billing,
                                      [&](std::uint32_t i) { return billingRow(state, order(i)); }));
  }
  std::string meta = weekdayLabel(now);
  meta += " · everything that needs you, in order.";
  return {{"meta", std::move(meta)}, {"sections", std::move(sections)}, {"more", budget.cut()}};
}

}  // namespace ondaro
