/*
 * Generates a business of any size as a dataset in JSON and turns it into an app state, once for
 * each size. The requested size first becomes a set of counts, from which the stages and teams are
 * made; the orders, people, expenses and channels then take their ids from those lists. Nothing is
 * random: each record follows from its index through remainders, so equal sizes give equal data.
 * The parts refer to one another by ids such as w1, t1 and m1, so a change to how one part numbers
 * its records must be followed in the others.
 */
#include "bench/large_dataset.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "load/initial_state.h"

namespace ondaro::bench {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kOwner = "Meera";

// Takes a positive count and adds the sign itself: 300 becomes "-300m".
std::string minutesAgo(long minutes) { return "-" + std::to_string(minutes) + "m"; }
std::string n(long value) { return std::to_string(value); }

struct Shape {
  int orders;
  int messagesPerOrder;
  int teams;
  int members;
  int clients;
  int workStages;  // one per team except the delivery and accounts teams
};

// For 10,000 orders this gives 10 teams, 30 members, 500 clients and 8 work stages. For 10 orders
// the lower bounds hold: 3 teams, 9 members, 1 client and 1 work stage.
Shape shapeOf(DatasetSize size) {
  const int orders = std::max(1, size.orders);
  // At least three, because delivery and accounts take two and one must remain for a work stage.
  const int teams = std::max(3, orders / 1000);
  return Shape{orders, std::max(1, size.messagesPerOrder), teams, teams * 3, std::max(1, orders / 20), teams - 2};
}

std::string memberName(int member) { return "Member " + n(member + 1); }

// new, work stages (one per work team), delivered, billed, paid, spare.
Json stages(const Shape& shape) {
  Json list = Json::array();
  list.push_back({{"id", "new"}, {"name", "New"}, {"lock", "new"}});
  for (int w = 0; w < shape.workStages; ++w) list.push_back({{"id", "w" + n(w + 1)}, {"name", "Work " + n(w + 1)}});
  list.push_back({{"id", "delivered"}, {"name", "Delivered"}, {"lock", "delivered"}});
  list.push_back({{"id", "billed"}, {"name", "Billed"}, {"lock", "billed"}});
  list.push_back({{"id", "paid"}, {"name", "Paid"}, {"lock", "paid"}});
  list.push_back({{"id", "spare"}, {"name", "Spare"}});
  return list;
}

Json teams(const Shape& shape) {
  Json list = Json::array();
  // Team t1 gets stage w1, and so on, which needs stages() to number its work stages the same way.
  // With the two teams below, every stage but new and spare has a team.
  for (int t = 0; t < shape.workStages; ++t) {
    list.push_back({{"id", "t" + n(t + 1)}, {"name", "Team " + n(t + 1)}, {"stageIds", {"w" + n(t + 1)}}});
  }
  list.push_back({{"id", "delivery"}, {"name", "Delivery"}, {"stageIds", {"delivered"}}});
  list.push_back({{"id", "accounts"}, {"name", "Accounts"}, {"stageIds", {"billed", "paid"}}});
  return list;
}

std::string teamId(const Json& teamList, int index) {
  // Wraps round, so any index from 0 up is valid: with 10 teams, index 12 gives the third.
  return teamList[static_cast<std::size_t>(index) % teamList.size()]["id"].get<std::string>();
}

Json members(const Shape& shape, const Json& teamList) {
  Json list = Json::array();
  for (int m = 0; m < shape.members; ++m) {
    list.push_back({{"id", "m" + n(m + 1)}, {"name", memberName(m)}, {"teamId", teamId(teamList, m)}});
  }
  return list;
}

Json clients(const Shape& shape) {
  Json list = Json::array();
  for (int c = 0; c < shape.clients; ++c) {
    list.push_back({{"id", "c" + n(c + 1)}, {"name", "Client " + n(c + 1)}, {"phone", ""}, {"terms", "Net-30"}});
  }
  return list;
}

Json message(const std::string& kind, const std::string& author, long minutes, const std::string& text) {
  return {{"kind", kind}, {"author", author}, {"at", minutesAgo(minutes)}, {"text", text}};
}

Json order(const Shape& shape, const Json& stageList, int i) {
  // Orders fill the stage line evenly; the spare stage stays empty.
  const int stageCount = static_cast<int>(stageList.size()) - 1;
  // With 10,000 orders there are 12 stages in the line: 0 is new, 1 to 8 are work, then delivered,
  // billed and paid. The order at index 25 stands at 25 % 12 = 1, which is w1.
  const int at = i % stageCount;
  const Json& stage = stageList[at];
  // Counted from the end of the line, where billed and paid are the last two. It holds only while
  // stages() keeps that order with spare after them.
  const int billedAt = stageCount - 2;
  const long value = 100'000 + (i % 97) * 5'000;
  // Minutes since the order was created. One step of 30 minutes per message keeps the last one of
  // the thread at least 30 minutes in the past: with 10 messages and i = 0 the thread runs from
  // 300 to 30 minutes ago.
  const long start = shape.messagesPerOrder * 30L + (i % 600);
  const std::string member = memberName(i % shape.members);

  Json payments = Json::array();
  Json messages = Json::array();
  messages.push_back(message("stage", kOwner, start, "Order created"));
  // Starts at 1 because the creation message above counts as the first of messagesPerOrder. A
  // recorded payment adds one more on top.
  for (int j = 1; j < shape.messagesPerOrder; ++j) {
    const long minutes = start - j * 30L;
    switch (j % 4) {
      case 0: messages.push_back(message("stage", member, minutes, "Moved to " + stage["name"].get<std::string>())); break;
      case 1: messages.push_back(message("text", kOwner, minutes, "Can we have it by Sunday? Order " + n(i + 1))); break;
      case 2: messages.push_back(message("text", member, minutes, "On it — batch " + n(j) + " is setting")); break;
      default: messages.push_back(message("photo", member, minutes, "Batch " + n(j) + " packed")); break;
    }
  }

  Json result = {{"id", "o" + n(i + 1)},     {"clientId", "c" + n(i % shape.clients + 1)},
                 {"title", "Kulfi order " + n(i + 1) + " — " + n(100 + i % 900) + " pcs"},
                 {"valuePaise", value},      {"stageId", stage["id"]},
                 {"due", "+" + n(1 + i % 20) + "d"}, {"createdAt", minutesAgo(start)}};
  // Billed from the billed stage on, paid up beyond it, half paid or unpaid at it;
  // every seventh order before billing holds an advance.
  long paid = 0;
  if (at >= billedAt) {
    result["billing"] = {{"billedAt", minutesAgo(start / 2)}, {"billedValuePaise", value}, {"billRef", "B/" + n(i + 1)}};
    paid = at > billedAt ? value : (i % 2 == 0 ? value / 2 : 0);
  } else if (i % 7 == 0) {
    // For i = 0 the value is 100,000 and the advance 25,000.
    paid = value / 4;
  }
  if (paid > 0) {
    payments.push_back({{"amountPaise", paid}, {"method", "Bank"}, {"at", minutesAgo(start / 3)}, {"by", kOwner}});
    messages.push_back(message("money", kOwner, start / 3, "Payment recorded — Bank"));
  }
  // One order in 40, so 250 of 10,000. Its stage, billing and payments stay as they were set
  // above. With 12 stages these indexes fall on places 3, 7 and 11 of the line only.
  if (i % 40 == 39) {
    result["cancelled"] = true;
    result["cancelReason"] = "client called off";
  }
  result["payments"] = std::move(payments);
  result["messages"] = std::move(messages);
  return result;
}

Json requests(const Shape& shape) {
  Json list = Json::array();
  static const char* kStatuses[] = {"pending", "approved", "declined"};
  for (int r = 0; r < shape.orders / 10; ++r) {
    Json request = {{"id", "r" + n(r + 1)},       {"byMemberId", "m" + n(r % shape.members + 1)},
                    {"kind", r % 2 == 0 ? "expense" : "other"}, {"text", "Request " + n(r + 1)},
                    {"urgent", r % 5 == 0},       {"status", kStatuses[r % 3]},
                    {"at", minutesAgo(60 + r % 5000)}};
    // Even indexes are the ones of kind "expense", so an expense has an amount and another request
    // has none.
    if (r % 2 == 0) request["amountPaise"] = 10'000 + (r % 50) * 1'000;
    // The status turns on the same remainder, so the requests that name an order are the pending
    // ones. Multiplying by 10 spreads them over the list: r = 3 names o31.
    if (r % 3 == 0) request["orderId"] = "o" + n(r * 10 % shape.orders + 1);
    list.push_back(std::move(request));
  }
  return list;
}

Json expenses(const Shape& shape, const Json& teamList) {
  Json list = Json::array();
  for (int e = 0; e < shape.orders / 10; ++e) {
    Json expense = {{"id", "e" + n(e + 1)}, {"label", "Expense " + n(e + 1)}, {"amountPaise", 20'000 + (e % 40) * 500},
                    {"at", minutesAgo(60 + e % 9000)}};
    // Every fourth expense belongs to no team.
    if (e % 4 != 0) expense["teamId"] = teamId(teamList, e);
    list.push_back(std::move(expense));
  }
  return list;
}

Json channels(const Shape& shape, const Json& teamList) {
  // One note for every 100 order messages, shared among the teams: 100,000 messages and 10 teams
  // give 100 notes each. Small sizes still get one.
  const long perChannel = std::max(1L, static_cast<long>(shape.orders) * shape.messagesPerOrder / 100 / shape.teams);
  Json list = Json::array();
  for (int t = 0; t < shape.teams; ++t) {
    Json messages = Json::array();
    for (long k = 0; k < perChannel; ++k) {
      // Notes run from the oldest to the newest, five minutes apart, the last one five minutes
      // ago. Member t belongs to team t, because members() deals people out to the teams in order.
      messages.push_back(message("text", k % 3 == 0 ? kOwner : memberName(t), 5 * (perChannel - k), "Channel note " + n(k)));
    }
    list.push_back({{"teamId", teamList[t]["id"]}, {"messages", std::move(messages)}});
  }
  return list;
}

Json broadcasts(const Shape& shape) {
  Json list = Json::array();
  // Unlike the channel notes, these run from the newest to the oldest: 100 minutes ago, then 160,
  // and so on.
  for (int b = 0; b < shape.orders / 100; ++b) {
    list.push_back({{"author", kOwner}, {"at", minutesAgo(100 + b * 60)}, {"text", "Notice " + n(b + 1)}});
  }
  return list;
}

}  // namespace

Json largeDataset(DatasetSize size) {
  const Shape shape = shapeOf(size);
  const Json stageList = stages(shape);
  const Json teamList = teams(shape);
  Json orders = Json::array();
  for (int i = 0; i < shape.orders; ++i) orders.push_back(order(shape, stageList, i));

  Json dataset;
  dataset["business"] = {{"name", "Matka Kulfi House"}, {"ownerName", kOwner}, {"city", "Pune"}};
  dataset["stages"] = stageList;
  dataset["teams"] = teamList;
  dataset["members"] = members(shape, teamList);
  dataset["clients"] = clients(shape);
  dataset["orders"] = std::move(orders);
  dataset["requests"] = requests(shape);
  dataset["expenses"] = expenses(shape, teamList);
  dataset["channels"] = channels(shape, teamList);
  dataset["broadcasts"] = broadcasts(shape);
  return dataset;
}

// Builds the state on the first call for a size and hands out the same one afterwards. The
// reference stays valid until the program ends, since a std::map does not move its entries and
// none is erased. The map has no lock, so call this from one thread at a time.
const StatePtr& largeState(DatasetSize size) {
  static std::map<std::pair<int, int>, StatePtr> built;
  auto& state = built[{size.orders, size.messagesPerOrder}];
  // A new entry starts as a null pointer, which marks a size not built yet. If building throws,
  // the entry stays null and the next call tries again.
  if (!state) state = std::make_shared<const AppState>(buildInitialState(largeDataset(size), kGeneratedAt));
  return state;
}

}  // namespace ondaro::bench
