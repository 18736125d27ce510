/*
 * Draws one action at a time from a seeded generator, as JSON for the caller to decode and apply.
 * Each call picks a kind of action by weight, fills its fields from the given state and from fixed
 * pools of awkward values, and may then damage one field. Nothing here changes the state, so a
 * caller passes the state left by the last action to keep the ids current. The draws share one
 * generator, so an added or reordered draw changes what a seed gives from there on.
 */
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/app_state.h"
#include "model/context.h"

namespace ondaro::arbitrary {

// Makes random actions as the page would send them, mostly about records that exist,
// sometimes naming nothing, sometimes with a field broken. Dates fall in the days
// after `loadedAt`; a rare reset loads `resetDataset`.
class RandomActions {
 public:
  using Json = nlohmann::ordered_json;

  RandomActions(std::uint64_t seed, std::int64_t loadedAt, Json resetDataset)
      : rng_(seed), loadedAt_(loadedAt), resetDataset_(std::move(resetDataset)) {}

  // `ids` is the counter the actions will draw from: a given order id now and then
  // names one of its next values.
  Json next(const AppState& s, const IdCounter& ids) {
    // Stored before make() runs, because givenOrderId() reads it there, and read again on each
    // call because applied actions can move the counter on.
    nextCounterValue_ = ids.peek();
    Json action = make(s);
    // Comes after the action is complete, so the broken field can be any of them, the type
    // included.
    if (chance(0.03)) breakAField(action);
    return action;
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng_) < p; }
  // Gives 0 to n - 1. n must be at least 1, so a caller picking from a list has to know that it is
  // not empty.
  int below(int n) { return std::uniform_int_distribution<>(0, n - 1)(rng_); }

  template <class Value>
  const Value& oneOf(const std::vector<Value>& values) {
    return values[static_cast<std::size_t>(below(static_cast<int>(values.size())))];
  }

  // Returns a reference into the state, not a copy, and needs at least one record: both callers
  // test empty() first.
  template <class Records>
  const auto& anyRecord(const Records& records) {
    return records[static_cast<std::size_t>(below(static_cast<int>(records.size())))];
  }

  template <class Records>
  std::string idOf(const Records& records) {
    // The empty() test comes first and keeps below() from being called with 0. A miss is an empty
    // string or a made-up id such as zz417, half and half; with records present that is about 1
    // draw in 20.
    if (records.empty() || chance(0.05)) return chance(0.5) ? "" : "zz" + std::to_string(below(1000));
    return records[static_cast<std::size_t>(below(static_cast<int>(records.size())))].id;
  }

  std::string text() {
    // Lengths 60 and 61 stand side by side, and some texts change length with the unit: the three
    // emoji are 12 bytes in UTF-8 but 6 units in UTF-16.
    static const std::vector<std::string> kTexts{
        "Dry ice", "", "   ", " spaced ", "कुल्फी तैयार है", "<b>bold</b> & \"quoted\"", "line\nbreak",
        std::string(61, 'x'), std::string(60, 'y'), "😀😀😀", "₹4,000 — due · soon…"};
    return kTexts[static_cast<std::size_t>(below(static_cast<int>(kTexts.size())))];
  }

  // Half of the draws are ordinary amounts from 1 to 5,000,000. The rest are split evenly between
  // zero, a negative down to -99,999 (or zero again), and a value too large for 32 bits but below
  // 2^53, so that a double still holds it exactly.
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

  Json givenOrderId(const AppState& s) {
    // With the counter at 12 this gives o12 to o15: the next value or one a few steps ahead, so a
    // later draw from the counter can meet an id already taken.
    if (chance(0.1)) return "o" + std::to_string(nextCounterValue_ + below(4));
    // Null leaves the order without a given id. Over both lines about 63 draws in 100 are null, 27
    // come from idOf() and 10 from the counter.
    return chance(0.3) ? Json(idOf(s.orders)) : Json();
  }

  // Empty a little more often than one time in five, as idOf() can give an empty string too.
  std::string teamOrNone(const AppState& s) { return chance(0.2) ? "" : idOf(s.teams); }

  // A person's name: now and then one that someone already goes by, in other letters
  // or with spaces round it, so that the rule against two people of one name is tried.
  std::string personName(const AppState& s) {
    // Kiran is listed twice, which doubles its share and makes two people of one name likelier.
    static const std::vector<std::string> kNames{"Priya", "Kiran", "  Deepak ", "Nasreen", "Tomás", "Kiran"};
    switch (below(6)) {
      case 0: return s.business.ownerName;
      case 1: return s.members.empty() ? "Ravi" : " " + anyRecord(s.members).name;
      case 2: return "LATA";
      case 3: return text();
      default: return oneOf(kNames);
    }
  }

  std::string teamName(const AppState& s) {
    static const std::vector<std::string> kNames{"Packing", "Dispatch", "kitchen", "Bakery "};
    if (!s.teams.empty() && chance(0.2)) return anyRecord(s.teams).name;
    return chance(0.3) ? text() : oneOf(kNames);
  }

  Json colour() {
    static const std::vector<std::string> kColours{"indigo", "clay", "sage", "stone", "charcoal", "pink"};
    return chance(0.2) ? Json() : Json(oneOf(kColours));
  }

  Json business(const AppState& s) {
    switch (below(3)) {
      case 0: return {{"type", "BUSINESS_RENAME"}, {"name", chance(0.5) ? "Matka Kulfi" : text()}};
      case 1: return {{"type", "BUSINESS_CITY"}, {"city", chance(0.5) ? "Pune" : text()}};
      default: return {{"type", "OWNER_RENAME"}, {"name", personName(s)}};
    }
  }

  Json team(const AppState& s) {
    switch (below(3)) {
      case 0: return {{"type", "TEAM_ADD"}, {"name", teamName(s)}, {"colour", colour()}};
      case 1: return {{"type", "TEAM_RENAME"}, {"id", idOf(s.teams)}, {"name", teamName(s)}};
      default: return {{"type", "TEAM_DELETE"}, {"id", idOf(s.teams)}};
    }
  }

  Json member(const AppState& s) {
    const int pick = below(20);
    // Bounds out of 20: 6 add, 4 join, 4 change team, 3 rename and 3 delete. People are added
    // twice as often as they are deleted, so the list does not tend to run empty.
    if (pick < 6) {
      return {{"type", "MEMBER_ADD"}, {"name", personName(s)}, {"role", chance(0.5) ? Json(text()) : Json()},
              {"teamId", idOf(s.teams)}};
    }
    if (pick < 10) return {{"type", "MEMBER_JOIN"}, {"id", idOf(s.members)}};
    if (pick < 14) return {{"type", "MEMBER_TEAM"}, {"id", idOf(s.members)}, {"teamId", idOf(s.teams)}};
    if (pick < 17) return {{"type", "MEMBER_RENAME"}, {"id", idOf(s.members)}, {"name", personName(s)}};
    return {{"type", "MEMBER_DELETE"}, {"id", idOf(s.members)}};
  }

  Json make(const AppState& s) {
    // Each case label weighs 1 in 26, so a kind with several labels comes up more often: a stage
    // move has 3 in 26. The default stands for the single value 25; a new label needs a higher
    // bound here.
    switch (below(26)) {
      case 0:
        return {{"type", "CREATE_ORDER"}, {"id", givenOrderId(s)}, {"clientName", chance(0.5) ? "Joshi caterers" : text()},
                {"title", text()}, {"valuePaise", amount()}, {"due", loadedAt_ + below(1'000'000)}};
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
      // The two ids are drawn separately, so the list can name one team twice.
      case 15: return {{"type", "BROADCAST"}, {"text", text()}, {"teamIds", Json::array({idOf(s.teams), idOf(s.teams)})}};
      case 16: return {{"type", "STAGE_ADD"}, {"name", text()}, {"afterId", idOf(s.stages)}};
      case 17: return {{"type", "STAGE_RENAME"}, {"id", idOf(s.stages)}, {"name", text()}};
      // Nine times in ten a single step either way; otherwise -2 to 2, which brings in a step of 0
      // and steps longer than one.
      case 18: return {{"type", "STAGE_MOVE"}, {"id", idOf(s.stages)}, {"dir", chance(0.9) ? (chance(0.5) ? -1 : 1) : below(5) - 2}};
      case 19: return {{"type", "STAGE_DELETE"}, {"id", idOf(s.stages)}};
      case 20: {
        const std::string team = teamOrNone(s);
        // An empty id becomes null here, so this action says "no team" in one way only, whether
        // teamOrNone() or idOf() left it empty.
        return {{"type", "STAGE_TEAM"}, {"id", idOf(s.stages)}, {"teamId", team.empty() ? Json() : Json(team)}};
      }
      case 21:
        if (chance(0.5)) return {{"type", "SET_VIEWER"}, {"id", chance(0.3) ? "owner" : idOf(s.members)}};
        return {{"type", "SET_SEEN"}, {"key", chance(0.5) ? "o:" + idOf(s.orders) : "c:" + idOf(s.teams)}};
      case 22:
      case 23:
      case 24:
        // Only the owner's screen sends these: mostly the owner takes the screen first.
        if (s.viewer != kOwnerViewer && chance(0.8)) return {{"type", "SET_VIEWER"}, {"id", "owner"}};
        // One third each: business takes 1 in 3, then team and member halve the remaining 2 in 3.
        return below(3) == 0 ? business(s) : below(2) == 0 ? team(s) : member(s);
      default:
        // About 1 action in 2,600, being 1 in 100 of a 1 in 26 case. Half of these carry an empty
        // object instead of the dataset.
        if (chance(0.01)) return {{"type", "RESET"}, {"json", chance(0.5) ? resetDataset_ : Json::object()}};
        return {{"type", "DISMISS_TOAST"}};
    }
  }

  void breakAField(Json& action) {
    auto field = action.begin();
    // Every action has at least its type, so size() is never 0 here.
    std::advance(field, below(static_cast<int>(action.size())));
    switch (below(3)) {
      case 0: action.erase(field); break;
      // 3.5 is neither a whole number, a text nor a flag, so it fits none of the fields made
      // above; the list in the next case holds a flag, so it does not pass as a list of team ids
      // either.
      case 1: *field = 3.5; break;
      default: *field = Json::array({true}); break;
    }
  }

  // The engine gives the same numbers everywhere, but the standard distributions do not have to,
  // so a seed may give other actions under another standard library.
  std::mt19937_64 rng_;
  std::int64_t loadedAt_;
  Json resetDataset_;
  int nextCounterValue_ = 0;
};

}  // namespace ondaro::arbitrary
