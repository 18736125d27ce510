/*
 * Builds small states, orders, messages and payments in code, so that a test need not load a
 * sample. The helpers that change a state or an order take it by value and return the changed
 * copy, so calls can be nested and one base state can serve several cases. Nothing here checks
 * that an id names something that exists.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/app_state.h"

namespace ondaro::fixture {

// A kulfi maker's workflow: the kitchen owns Confirmed to Ready, delivery owns
// Delivered, accounts owns Billed and Paid; a packing team owns nothing yet.
inline AppState workflowState() {
  AppState state;
  state.business = {"Matka Kulfi House", "Meera", "Pune"};
  state.stages = List<Stage>{{"new", "New", StageLock::New},
                             {"confirmed", "Confirmed", std::nullopt},
                             {"making", "Making", std::nullopt},
                             {"ready", "Ready", std::nullopt},
                             {"delivered", "Delivered", StageLock::Delivered},
                             {"billed", "Billed", StageLock::Billed},
                             {"paid", "Paid", StageLock::Paid}};
  state.teams = List<Team>{{"kitchen", "Kitchen", {"confirmed", "making", "ready"}},
                           {"delivery", "Delivery", {"delivered"}},
                           {"accounts", "Accounts", {"billed", "paid"}},
                           {"packing", "Packing", {}}};
  // m-ghost names the team gone, which is not among the teams above, and m-imran is the one
  // pending member. Keep the order: tests pick members by their position.
  state.members = List<Member>{{"m-suresh", "Suresh", "kitchen", false, std::nullopt},
                               {"m-ravi", "Ravi", "delivery", false, "98220 00000"},
                               {"m-anjali", "Anjali", "accounts", false, std::nullopt},
                               {"m-pooja", "Pooja", "packing", false, std::nullopt},
                               {"m-ghost", "Ghost", "gone", false, std::nullopt},
                               {"m-imran", "Imran", "delivery", true, std::nullopt}};
  state.channels = List<Channel>{{"kitchen", {}}, {"delivery", {}}, {"accounts", {}}, {"packing", {}}};
  return state;
}

inline AppState viewedBy(AppState state, std::string viewer) {
  state.viewer = std::move(viewer);
  return state;
}

inline ThreadMessage message(MessageKind kind, std::string author, std::int64_t ms) {
  return ThreadMessage{kind, std::move(author), Timestamp(ms), "…", false};
}

inline ThreadMessage text(std::string author, std::int64_t ms) { return message(MessageKind::Text, std::move(author), ms); }

// The client id is fixed at c-1 while workflowState sets no clients, so a test that looks the
// client up has to add one.
inline Order order(Id id, Id stageId, Paise valuePaise = 0) {
  Order result;
  result.id = std::move(id);
  result.clientId = "c-1";
  result.title = "Kesar kulfi";
  result.valuePaise = valuePaise;
  result.stageId = std::move(stageId);
  return result;
}

// Replaces the payments the order had instead of adding to them; the amounts keep their order and
// share the time 0.
inline Order withPayments(Order order, std::vector<Paise> amounts) {
  std::vector<Payment> payments;
  for (Paise amount : amounts) payments.push_back(Payment{amount, PaymentMethod::UPI, Timestamp(0), "Meera", std::nullopt});
  order.payments = List<Payment>(std::move(payments));
  return order;
}

inline Order billedAt(Order order, Paise billedValuePaise) {
  order.billing = Billing{Timestamp(0), billedValuePaise, ""};
  return order;
}

// with() returns new marks and leaves the old ones alone, so its result has to be assigned back.
inline AppState withSeen(AppState state, const ThreadKey& key, std::int64_t ms) {
  state.seen = state.seen.with(key, Timestamp(ms));
  return state;
}

}  // namespace ondaro::fixture
