#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/app_state.h"
#include "model/context.h"
#include "reduce/reduce.h"

namespace ondaro {

// The small edits every action is made of. An action copies the current state into a
// draft (a copy whose collections still share every record with it), edits the draft
// with these, and commits it as the next state.

// Position of the first record with that id. Ids of one kind share their length and
// prefix and mostly differ in the last character, which is tested first: the scan
// over ten thousand orders then rarely needs a full comparison.
template <class Record>
std::optional<std::size_t> indexById(const List<Record>& records, std::string_view id) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string& candidate = records[i].id;
    if (candidate.size() != id.size()) continue;
    if (!id.empty() && candidate.back() != id.back()) continue;
    if (candidate == id) return i;
  }
  return std::nullopt;
}

template <class Record, class Tally>
std::optional<std::size_t> indexById(const IndexedList<Record, Tally>& records, std::string_view id) {
  return records.find(id);
}

// The counter's next id for a new record that no record of its kind holds yet. A
// dataset's ids are free text and an order may bring its own, so they can take the
// counter's form; reusing one would hide the older record behind the newer.
template <class Records>
Id freshId(const Records& records, char prefix, Context& ctx) {
  for (;;) {
    Id id = ctx.ids.take(prefix);
    if (!indexById(records, id)) return id;
  }
}

// A thread line written now by the current persona.
ThreadMessage makeMessage(const AppState& state, const Context& ctx, MessageKind kind, std::string text);

void appendLog(AppState& draft, const Context& ctx, LogKind kind, std::string text,
               std::optional<Id> orderId = std::nullopt);

void pushToast(AppState& draft, std::string text);

// Replaces the order at that position with its changed copy; every other order stays
// shared and in place.
template <class Change>
void updateOrder(AppState& draft, std::size_t index, Change&& change) {
  Order order = draft.orders[index];
  std::forward<Change>(change)(order);
  draft.orders = draft.orders.replacedAt(index, std::move(order));
}

// With `reverse`, the order with every payment since the last reversal reversed and
// a line saying how much went back; otherwise the order as it is.
Order applyPaymentsChoice(const AppState& state, const Context& ctx, Order order,
                          std::optional<PaymentsChoice> choice);

StatePtr commit(AppState draft);

// A refusal: the state with one toast saying why, and nothing else changed.
StatePtr refuse(const AppState& state, std::string text);

}  // namespace ondaro
