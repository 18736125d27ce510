// Times the page's path for a set of actions — JSON text decoded and applied to a
// business of 10,000 orders and 100,000 messages — and prints the median of each.
// The same program is built natively and to WebAssembly, so the two can be compared.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/large_dataset.h"
#include "reduce/decode_action.h"
#include "select/unread.h"
#include "views/view_registry.h"

namespace {

using namespace ondaro;

// Odd, so that one sample is the exact middle: index 50 has 50 samples on either side and no two
// need averaging.
constexpr int kRuns = 101;
// Each sample times a batch, so that reading the clock (a call out to JavaScript in
// the WebAssembly build) does not weigh on the shortest actions.
constexpr int kBatch = 10;

// Searches from the end, so the order found lies deep in the list. An empty string means that no
// live order is in the stage.
std::string lastLiveOrderIn(const AppState& s, const char* stageId) {
  // The index is unsigned, so it is tested before it is lowered: the loop ends after index 0 and
  // does not start on an empty list.
  for (std::size_t i = s.orders.size(); i-- > 0;) {
    if (!s.orders[i].cancelled && s.orders[i].stageId == stageId) return s.orders[i].id;
  }
  return {};
}

template <class Work>
double medianMicros(Work work) {
  std::vector<double> samples;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) work();
    // The clock is read before push_back() runs, so growing the vector is not part of the sample.
    samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kBatch);
  }
  // Puts only the middle sample in its sorted place, which is all that the median needs.
  std::nth_element(samples.begin(), samples.begin() + kRuns / 2, samples.end());
  return samples[kRuns / 2];
}

}  // namespace

int main() {
  const StatePtr& base = bench::largeState(bench::DatasetSize{10'000, 10});
  const AppState& s = *base;
  const std::string last = s.orders.back().id;
  // The ids rely on how the large dataset is generated: r1 is a pending request, r5 an approved
  // expense, and the spare stage holds no orders, so it can be deleted. A change to the generator
  // can turn a case into one that does nothing.
  const std::vector<std::pair<const char*, std::string>> cases{
      {"CREATE_ORDER", R"({"type":"CREATE_ORDER","clientName":"Client 7","title":"Kesar kulfi","valuePaise":320000,"due":1765100000000})"},
      {"MOVE_STAGE", R"({"type":"MOVE_STAGE","orderId":")" + lastLiveOrderIn(s, "w1") + R"(","toStageId":"w2"})"},
      {"MARK_BILLED", R"({"type":"MARK_BILLED","orderId":")" + lastLiveOrderIn(s, "delivered") + R"(","billRef":"B-1"})"},
      {"RECORD_PAYMENT", R"({"type":"RECORD_PAYMENT","orderId":")" + lastLiveOrderIn(s, "billed") + R"(","amountPaise":50000,"method":"UPI"})"},
      {"SEND_MESSAGE", R"({"type":"SEND_MESSAGE","orderId":")" + last + R"(","kind":"text","text":"On the way"})"},
      {"ADD_EXPENSE", R"({"type":"ADD_EXPENSE","label":"Gas","amountPaise":110000,"teamId":"delivery"})"},
      {"SET_SEEN", R"({"type":"SET_SEEN","key":"o:)" + last + R"("})"},
      {"CANCEL_ORDER", R"({"type":"CANCEL_ORDER","orderId":")" + lastLiveOrderIn(s, "billed") + R"(","reason":"Client moved","paymentsChoice":"reverse"})"},
      {"SETTLE", R"({"type":"SETTLE","orderId":")" + lastLiveOrderIn(s, "paid") + R"("})"},
      {"ADD_REQUEST", R"({"type":"ADD_REQUEST","text":"Dry ice","amountPaise":40000,"urgent":true,"orderId":")" + last + R"("})"},
      {"RESOLVE_REQUEST", R"({"type":"RESOLVE_REQUEST","id":"r1","approve":true})"},
      {"RECORD_REQUEST_EXPENSE", R"({"type":"RECORD_REQUEST_EXPENSE","id":"r5"})"},
      {"SEND_CHANNEL", R"({"type":"SEND_CHANNEL","teamId":"delivery","text":"Van is back"})"},
      {"BROADCAST", R"({"type":"BROADCAST","text":"Holiday on Monday — the shop opens again on Tuesday at nine sharp","teamIds":["t1","delivery","accounts"]})"},
      {"STAGE_ADD", R"({"type":"STAGE_ADD","name":"Packing","afterId":"w1"})"},
      {"STAGE_RENAME", R"({"type":"STAGE_RENAME","id":"w1","name":"Churning"})"},
      {"STAGE_MOVE", R"({"type":"STAGE_MOVE","id":"w1","dir":1})"},
      {"STAGE_DELETE", R"({"type":"STAGE_DELETE","id":"spare"})"},
      {"STAGE_TEAM", R"({"type":"STAGE_TEAM","id":"w1","teamId":"delivery"})"},
      {"SET_VIEWER", R"({"type":"SET_VIEWER","id":"m2"})"},
  };

  IdCounter ids;
  std::printf("%-24s %12s\n", "action", "median µs");
  for (const auto& [name, text] : cases) {
    // The names of a structured binding are captured through initialisers, because C++17 does not
    // let a lambda capture them directly.
    const double micros = medianMicros([&, name = name, text = text] {
      auto action = decodeAction(nlohmann::ordered_json::parse(text));
      Context ctx{Timestamp(bench::kGeneratedAt.ms() + kMsPerHour), ids};
      // Each call starts again from base and drops its result, so no run sees what an earlier one
      // changed.
      StatePtr next = action ? reduce(base, *action, ctx) : base;
      // Compares pointers, not contents: getting base itself back means that the action was
      // refused or had no effect. Such a case does not time what its name says.
      if (next == base) std::printf("%s changed nothing\n", name);
    });
    std::printf("%-24s %12.1f\n", name, micros);
  }
  std::printf("%-24s %12.1f\n", "orderUnreadTotal", medianMicros([&] { (void)orderUnreadTotal(s); }));

  // The home's view models, drawn from a state the last draw did not see (the two
  // states differ by one message, so nothing remembered fits) and from the same state.
  const Timestamp drawnAt(bench::kGeneratedAt.ms() + kMsPerHour);
  Context ctx{drawnAt, ids};
  // Index 4 is SEND_MESSAGE, so a case put in before it would change which action is used here.
  // The decoded action is not checked, so the text must be a valid one.
  const StatePtr changed = reduce(base, *decodeAction(nlohmann::ordered_json::parse(cases[4].second)), ctx);
  const std::vector<std::pair<const char*, ViewParams>> views{
      {"inbox", {{"first", 0}, {"count", 24}}},
      {"inbox:Billing", {{"chip", "Billing"}, {"first", 0}, {"count", 24}}},
      {"orderBoard", ViewParams::object()},
      {"todayDigest", ViewParams::object()},
      {"orderCalendar", ViewParams::object()},
  };
  for (const auto& [label, params] : views) {
    // The part after the colon only tells rows apart: "inbox:Billing" builds the view "inbox".
    // Without a colon find() gives npos, and substr() keeps the whole label.
    const std::string name = std::string(label).substr(0, std::string(label).find(':'));
    bool flip = false;
    const double fresh = medianMicros([&, &params = params] {
      // Flipped on every call, so no two calls in a row draw the same state. A batch of 10 holds
      // five draws of each, and the last of the 1,010 calls draws s.
      flip = !flip;
      (void)buildView(name, flip ? *changed : s, params, drawnAt);
    });
    // The loop above ended on s, so even the first call here follows a draw of the same state.
    const double same = medianMicros([&, &params = params] { (void)buildView(name, s, params, drawnAt); });
    std::printf("%-24s %12.1f\n", (std::string(label) + "/changed").c_str(), fresh);
    std::printf("%-24s %12.1f\n", (std::string(label) + "/same").c_str(), same);
  }
  return 0;
}
