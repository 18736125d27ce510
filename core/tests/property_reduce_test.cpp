#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <set>
#include <sstream>

#include "reduce_fixture.h"
#include "select/identity.h"
#include "select/money.h"
#include "select/stages.h"

namespace ondaro::reducing {
namespace {

// Makes random actions as the page would send them, mostly about records that exist,
// sometimes naming nothing, sometimes with a field broken.
class RandomActions {
 public:
  explicit RandomActions(std::uint64_t seed) : rng_(seed) {}

  Json next(const AppState& s) {
    Json action = make(s);
    if (chance(0.03)) breakAField(action);
    return action;
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng_) < p; }
  int below(int n) { return std::uniform_int_distribution<>(0, n - 1)(rng_); }

  template <class Records>
  std::string idOf(const Records& records) {
    if (records.empty() || chance(0.05)) return chance(0.5) ? "" : "zz" + std::to_string(below(1000));
    return records[static_cast<std::size_t>(below(static_cast<int>(records.size())))].id;
  }

  std::string text() {
    static const std::vector<std::string> kTexts{
        "Dry ice", "", "   ", " spaced ", "कुल्फी तैयार है", "<b>bold</b> & \"quoted\"", "line\nbreak",
        std::string(61, 'x'), std::string(60, 'y'), "😀😀😀", "₹4,000 — due · soon…"};
    return kTexts[static_cast<std::size_t>(below(static_cast<int>(kTexts.size())))];
  }

  Json amount() {
    switch (below(6)) {
      case 0: return 0;
      case 1: return -below(100000);
      case 2: return 1'000'000'000'000'000;
      default: return below(5'000'000) + 1;
    }
  }

  Json choice() {
    switch (below(3)) {
      case 0: return nullptr;
      case 1: return "keep";
      default: return "reverse";
    }
  }

  std::string teamOrNone(const AppState& s) { return chance(0.2) ? "" : idOf(s.teams); }

  Json make(const AppState& s) {
    switch (below(23)) {
      case 0:
        return {{"type", "CREATE_ORDER"}, {"id", chance(0.3) ? Json(idOf(s.orders)) : Json()}, {"clientName", chance(0.5) ? "Joshi caterers" : text()},
                {"title", text()}, {"valuePaise", amount()}, {"due", kLoadedAt + below(1'000'000)}};
      case 1:
      case 2:
      case 3:
        return {{"type", "MOVE_STAGE"}, {"orderId", idOf(s.orders)}, {"toStageId", idOf(s.stages)},
                {"reason", chance(0.5) ? Json(text()) : Json()}, {"paymentsChoice", choice()}};
      case 4: return {{"type", "CANCEL_ORDER"}, {"orderId", idOf(s.orders)}, {"reason", text()}, {"paymentsChoice", choice()}};
      case 5: return {{"type", "MARK_BILLED"}, {"orderId", idOf(s.orders)}, {"billRef", text()}};
      case 6:
      case 7:
        return {{"type", "RECORD_PAYMENT"}, {"orderId", idOf(s.orders)}, {"amountPaise", amount()},
                {"method", chance(0.5) ? "UPI" : "Bank"}};
      case 8: return {{"type", "SETTLE"}, {"orderId", idOf(s.orders)}};
      case 9: return {{"type", "SEND_MESSAGE"}, {"orderId", idOf(s.orders)}, {"kind", "text"}, {"text", text()}};
      case 10:
        return {{"type", "ADD_REQUEST"}, {"text", text()}, {"amountPaise", amount()}, {"urgent", chance(0.5)},
                {"orderId", chance(0.5) ? idOf(s.orders) : ""}};
      case 11: return {{"type", "RESOLVE_REQUEST"}, {"id", idOf(s.requests)}, {"approve", chance(0.7)}};
      case 12: return {{"type", "RECORD_REQUEST_EXPENSE"}, {"id", idOf(s.requests)}, {"skip", chance(0.3)}};
      case 13: return {{"type", "ADD_EXPENSE"}, {"label", text()}, {"amountPaise", amount()}, {"teamId", idOf(s.teams)}};
      case 14: return {{"type", "SEND_CHANNEL"}, {"teamId", idOf(s.teams)}, {"text", text()}};
      case 15: return {{"type", "BROADCAST"}, {"text", text()}, {"teamIds", Json::array({idOf(s.teams), idOf(s.teams)})}};
      case 16: return {{"type", "STAGE_ADD"}, {"name", text()}, {"afterId", idOf(s.stages)}};
      case 17: return {{"type", "STAGE_RENAME"}, {"id", idOf(s.stages)}, {"name", text()}};
      case 18: return {{"type", "STAGE_MOVE"}, {"id", idOf(s.stages)}, {"dir", chance(0.9) ? (chance(0.5) ? -1 : 1) : below(5) - 2}};
      case 19: return {{"type", "STAGE_DELETE"}, {"id", idOf(s.stages)}};
      case 20: {
        const std::string team = teamOrNone(s);
        return {{"type", "STAGE_TEAM"}, {"id", idOf(s.stages)}, {"teamId", team.empty() ? Json() : Json(team)}};
      }
      case 21:
        if (chance(0.5)) return {{"type", "SET_VIEWER"}, {"id", chance(0.3) ? "owner" : idOf(s.members)}};
        return {{"type", "SET_SEEN"}, {"key", chance(0.5) ? "o:" + idOf(s.orders) : "c:" + idOf(s.teams)}};
      default:
        if (chance(0.01)) return {{"type", "RESET"}, {"json", chance(0.5) ? sampleJson("tiffin") : Json::object()}};
        return {{"type", "DISMISS_TOAST"}};
    }
  }

  void breakAField(Json& action) {
    auto field = action.begin();
    std::advance(field, below(static_cast<int>(action.size())));
    switch (below(3)) {
      case 0: action.erase(field); break;
      case 1: *field = 3.5; break;
      default: *field = Json::array({true}); break;
    }
  }

  std::mt19937_64 rng_;
};

// Everything an action could have touched, written out to tell whether a state changed.
std::string fingerprint(const AppState& s) {
  std::string out = s.viewer;
  for (std::size_t size : {s.toasts.size(), s.seen.size(), s.log.size(), s.clients.size(), s.requests.size(),
                           s.expenses.size(), s.broadcasts.size()}) {
    out += '|' + std::to_string(size);
  }
  for (const Stage& stage : s.stages) out += '|' + stage.id + ':' + stage.name;
  for (const Team& team : s.teams) out += '|' + std::to_string(team.stageIds.size());
  for (const Channel& channel : s.channels) out += '|' + std::to_string(channel.messages.size());
  for (const Request& request : s.requests) out += std::to_string(static_cast<int>(request.status)) + request.expenseId.value_or("-");
  for (const Order& order : s.orders) {
    out += '|' + order.stageId + ':' + std::to_string(order.messages.size()) + ':' +
           std::to_string(order.payments.size()) + (order.billing ? "b" : "") + (order.cancelled ? "c" : "");
  }
  return out;
}

template <class Records>
void collectIds(const Records& records, std::set<std::string>& into) {
  for (const auto& record : records) into.insert(record.id);
}

// Every id of the records the reducer creates.
std::set<std::string> createdKindIds(const AppState& s) {
  std::set<std::string> ids;
  collectIds(s.clients, ids);
  collectIds(s.orders, ids);
  collectIds(s.expenses, ids);
  collectIds(s.requests, ids);
  collectIds(s.stages, ids);
  return ids;
}

std::size_t createdKindCount(const AppState& s) {
  return s.clients.size() + s.orders.size() + s.expenses.size() + s.requests.size() + s.stages.size();
}

// The rules the rest of the application relies on; empty when all hold.
std::string brokenInvariant(const AppState& s) {
  for (StageLock lock : {StageLock::New, StageLock::Delivered, StageLock::Billed, StageLock::Paid}) {
    const auto count = std::count_if(s.stages.begin(), s.stages.end(), [&](const Stage& st) { return st.lock == lock; });
    if (count != 1) return "the lock " + std::string(toText(lock)) + " is on " + std::to_string(count) + " stages";
  }
  const int billedAt = stageIndex(s, stageWithLock(s, StageLock::Billed)->id);
  for (const Order& order : s.orders) {
    const int at = stageIndex(s, order.stageId);
    if (!order.cancelled && at < 0) return "live order " + order.id + " is in the missing stage " + order.stageId;
    if (order.billing && at >= 0 && at < billedAt) return "order " + order.id + " holds billing before the billed stage";
    for (const Payment& payment : order.payments) {
      if (payment.amountPaise == 0) return "order " + order.id + " has a payment of nothing";
    }
    if (paidPaise(order) < 0) return "order " + order.id + " has returned more than it received";
  }
  for (const Stage& stage : s.stages) {
    const auto live = std::count_if(s.orders.begin(), s.orders.end(),
                                    [&](const Order& order) { return !order.cancelled && order.stageId == stage.id; });
    if (s.orders.tally().in(stage.id) != live) {
      return "the count of live orders in " + stage.id + " says " + std::to_string(s.orders.tally().in(stage.id)) +
             ", not " + std::to_string(live);
    }
  }
  return {};
}

void runRandomActions(const char* sample, std::uint64_t seed, int steps) {
  SCOPED_TRACE(std::string(sample) + " seed " + std::to_string(seed));
  StatePtr state = loadState(sampleJson(sample));
  IdCounter ids;
  RandomActions actions(seed);
  // Ids never repeat: a new record never takes an id that any record had before.
  std::set<std::string> everSeen = createdKindIds(*state);
  ASSERT_EQ(brokenInvariant(*state), "");

  for (int step = 0; step < steps; ++step) {
    const Json json = actions.next(*state);
    const auto action = decodeAction(json);
    if (!action) continue;
    const std::string before = fingerprint(*state);
    const Timestamp clock(kLoadedAt + step * kMsPerMinute);
    Context ctx{clock, ids};
    const StatePtr next = reduce(state, *action, ctx);

    ASSERT_EQ(fingerprint(*state), before) << "the given state changed under " << json.dump();
    const std::string broken = brokenInvariant(*next);
    ASSERT_EQ(broken, "") << "after step " << step << ": " << json.dump();

    if (!std::holds_alternative<Reset>(*action)) {
      ASSERT_GE(next->log.size(), state->log.size()) << json.dump();
      for (std::size_t i : {std::size_t{0}, state->log.size() / 2, state->log.size() - 1}) {
        ASSERT_EQ(next->log.item(i), state->log.item(i)) << "log entry " << i << " changed under " << json.dump();
      }
      const std::string actor = viewerIdentity(*state).name;
      for (std::size_t i = state->log.size(); i < next->log.size(); ++i) {
        ASSERT_EQ(next->log[i].at, clock) << json.dump();
        ASSERT_EQ(next->log[i].actor, actor) << json.dump();
      }
      if (createdKindCount(*next) > createdKindCount(*state)) {
        const std::set<std::string> before = createdKindIds(*state);
        const std::set<std::string> after = createdKindIds(*next);
        ASSERT_EQ(after.size(), createdKindCount(*next)) << "two records share an id after " << json.dump();
        for (const auto& id : after) {
          if (before.count(id)) continue;
          ASSERT_TRUE(everSeen.insert(id).second) << "the id " << id << " was made twice";
        }
      }
    } else {
      const std::set<std::string> fresh = createdKindIds(*next);
      everSeen.insert(fresh.begin(), fresh.end());
    }
    state = next;
  }
}

TEST(RandomActionsTest, KulfiKeepsItsInvariants) {
  for (std::uint64_t seed : {1u, 2u, 3u}) runRandomActions("kulfi", seed, 4000);
}

TEST(RandomActionsTest, TiffinKeepsItsInvariants) {
  for (std::uint64_t seed : {11u, 12u, 13u}) runRandomActions("tiffin", seed, 4000);
}

}  // namespace
}  // namespace ondaro::reducing
