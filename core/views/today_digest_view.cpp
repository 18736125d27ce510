/*
 * Builds the digest in two steps: gathering which orders and requests belong in it, then writing
 * them as rows. listsOf sorts positions in the state into four lists, and digestLists keeps its
 * result under a key of what the lists came from. todayDigestView then passes the lists in a fixed
 * order through one RowBudget, whose remaining rows the sections share. Once a section is cut
 * short, the ones after it are not written, and "more" tells the page so.
 */
#include "views/today_digest_view.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/dates.h"
#include "format/rupees.h"
#include "select/identity.h"
#include "select/last_result.h"
#include "select/money.h"
#include "select/orders.h"
#include "select/stages.h"
#include "time/calendar_date.h"
#include "views/avatar.h"
#include "views/message_preview.h"
#include "views/order_facts.h"
#include "views/request_card.h"
#include "views/route_paths.h"
#include "views/stage_stamp.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

using Positions = std::vector<std::uint32_t>;

// Positions rather than copies: requests indexes state.requests, the other three index
// state.orders. They only make sense against the state they were gathered from.
struct DigestLists {
  Positions reply;
  Positions requests;
  Positions due;
  Positions billing;
};

// What the lists are worked out from. Anything new that listsOf reads must join both the fields
// and the comparison, or lists from older values could be handed back. The day is here because an
// order falls due when the day turns, with no change to the state.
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

// Gives nothing both for a stage that is not found and for one without a lock, so listsOf treats
// the two alike: such an order can be due but is not listed for billing.
std::optional<StageLock> lockOf(const AppState& state, const Order& order) {
  const Stage* stage = stageById(state, order.stageId);
  return stage ? stage->lock : std::nullopt;
}

// The tests are independent, so one order can stand in the reply, due and billing lists at once; a
// cancelled order stands in none.
DigestLists listsOf(const AppState& state, std::int64_t today) {
  const auto& facts = orderFacts(state);
  DigestLists lists;
  for (std::uint32_t i = 0; i < state.orders.size(); ++i) {
    const Order& order = state.orders[i];
    if (order.cancelled) continue;
    if (facts[i].awaitingReply) lists.reply.push_back(i);
    const auto lock = lockOf(state, order);
    // Days are compared, not times: with today as day 100, orders due on days 99 and 100 are
    // listed and day 101 is not. An order without a valid due time is left out before its day is
    // looked at.
    if (lock != StageLock::Paid && order.due.valid() && facts[i].dueDay <= today) lists.due.push_back(i);
    if (lock == StageLock::Delivered || lock == StageLock::Billed) lists.billing.push_back(i);
  }
  // Earliest due first, so overdue orders lead. The stable sort keeps orders with the same due
  // time in state order, which the other lists follow throughout.
  std::stable_sort(lists.due.begin(), lists.due.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return state.orders[a].due < state.orders[b].due; });
  for (std::uint32_t i = 0; i < state.requests.size(); ++i) {
    if (state.requests[i].status == RequestStatus::Pending) lists.requests.push_back(i);
  }
  return lists;
}

// The result lives in a static shared by all calls, so use the reference before calling again,
// when another key may replace what it refers to.
const DigestLists& digestLists(const AppState& state, std::int64_t today) {
  static LastResult<DigestKey, DigestLists> last;
  const DigestKey key{state.orders.records(), state.requests, state.stages, state.business.ownerName, today};
  return last.get(key, [&] { return listsOf(state, today); });
}

// The fields every section's order rows start with.
void writeOrderFields(JsonObject& row, const AppState& state, const Order& order, std::string_view name) {
  row.field("id", order.id)
      .field("path", orderPath(order.id))
      .field("name", name)
      .field("code", orderCode(state, order));
}

void writeReplyRow(JsonWriter& out, const AppState& state, const Order& order) {
  const std::string name = clientName(state, order);
  JsonObject row(out);
  writeOrderFields(row, state, order, name);
  writeAvatar(row.key("avatar"), avatarLook(name));
  row.field("meta", messagePreview(lastMessage(order)));
}

void writeDueRow(JsonWriter& out, const AppState& state, const Order& order, Timestamp now, std::int64_t today) {
  // Overdue goes by the day, as the list does: an order due at 09:00 today still reads "due" at
  // 18:00.
  const bool overdue = localDayNumber(order.due.ms()) < today;
  JsonObject row(out);
  writeOrderFields(row, state, order, clientName(state, order));
  row.field("meta", (overdue ? "overdue · " : "due ") + dayLabel(order.due, now));
  writeStageStamp(row.key("stamp"), stageById(state, order.stageId));
}

void writeBillingRow(JsonWriter& out, const AppState& state, const Order& order) {
  JsonObject row(out);
  writeOrderFields(row, state, order, clientName(state, order));
  // The order's billing record picks the row's text and button, not its stage, so an order listed
  // at either stage without a record offers "Mark billed".
  if (order.billing) {
    row.field("meta", "Billed · " + formatRupees(duePaise(order)) + " due").field("button", "Payment");
  } else {
    row.field("meta", "Work done — not billed yet").field("button", "Mark billed");
  }
}

// Hands out the rows the page asked for, section after section.
class RowBudget {
 public:
  explicit RowBudget(std::size_t rows) : left_(rows) {}
  bool cut() const { return cut_; }

  // Writes one section with as many of its rows as are left to hand out.
  template <class WriteRow>
  void writeSection(JsonWriter& out, std::string_view kind, std::string_view title, std::string_view empty,
                    const Positions& positions, WriteRow writeRow) {
    // With 60 rows to give, 50 replies and 20 requests, the first section takes 50 and the second
    // gets the last 10 and is cut. A list that uses up the rows exactly is not cut.
    const std::size_t shown = std::min(left_, positions.size());
    left_ -= shown;
    if (shown < positions.size()) cut_ = true;
    JsonObject section(out);
    // The empty text depends on the whole list, not on the rows shown, so a section left with no
    // rows to give does not claim that nothing is waiting.
    section.field("kind", kind)
        .field("title", title)
        .field("empty", positions.empty() ? std::optional(empty) : std::nullopt);
    JsonArray rows(section.key("rows"));
    for (std::size_t i = 0; i < shown; ++i) writeRow(rows.out(), positions[i]);
  }

 private:
  std::size_t left_;
  bool cut_ = false;
};

}  // namespace

void todayDigestView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now) {
  const std::int64_t today = localDayNumber(now.ms());
  const DigestLists& lists = digestLists(state, today);
  // Only an absent or unusable limit falls back to the default. A limit of 0 is kept: empty
  // sections are still written, and the first one with entries is cut at no rows.
  RowBudget budget(countParam(params, "limit").value_or(kDigestRows));
  const auto order = [&](std::uint32_t position) -> const Order& { return state.orders[position]; };

  std::string meta = weekdayLabel(now);
  meta += " · everything that needs you, in order.";
  JsonObject digest(out);
  // The inner block ends the sections array's life before the digest object takes its next field.
  digest.field("meta", meta);
  {
    JsonArray sections(digest.key("sections"));
    // The title counts the whole list, so the number stays right when fewer rows are drawn.
    budget.writeSection(sections.out(), "reply", "Needs your reply · " + std::to_string(lists.reply.size()),
                        "All caught up.", lists.reply,
                        [&](JsonWriter& row, std::uint32_t i) { writeReplyRow(row, state, order(i)); });
    if (!budget.cut()) {
      budget.writeSection(sections.out(), "request", "Waiting on you · " + std::to_string(lists.requests.size()),
                          "All clear — nothing pending.", lists.requests, [&](JsonWriter& row, std::uint32_t i) {
                            writeRequestCard(row, state, state.requests[i], false);
                          });
    }
    if (!budget.cut()) {
      budget.writeSection(sections.out(), "due", "Due today", "Nothing due today.", lists.due,
                          [&](JsonWriter& row, std::uint32_t i) { writeDueRow(row, state, order(i), now, today); });
    }
    // Leaving billing out for someone who may not see money does not mark the digest as cut, so
    // "more" does not hint at hidden rows.
    if (!budget.cut() && canSeeMoney(state)) {
      budget.writeSection(sections.out(), "billing", "Billing", "Nothing to bill.", lists.billing,
                          [&](JsonWriter& row, std::uint32_t i) { writeBillingRow(row, state, order(i)); });
    }
  }
  digest.field("more", budget.cut());
}

}  // namespace ondaro
