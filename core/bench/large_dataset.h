#pragma once

#include <nlohmann/json.hpp>

#include "reduce/reduce.h"

namespace ondaro::bench {

// How big a generated business is. Everything else grows in proportion: one team
// (with its channel, three members and a work stage) per thousand orders, at least
// three; a client per twenty orders; a request and an expense per ten orders; a
// broadcast per hundred orders; channel messages a hundredth of the order messages.
struct DatasetSize {
  int orders = 10'000;
  int messagesPerOrder = 10;
};

// The instant the generated dataset's relative times are resolved against.
inline constexpr Timestamp kGeneratedAt{1'765'000'000'000};

// A dataset in the sample format, built the same way for the same size: orders spread
// over every stage, billed from the billed stage on, part-paid, paid up, cancelled.
// The order ids run o1 … oN in list order; the workflow ends with an empty stage
// `spare` that no team owns.
nlohmann::ordered_json largeDataset(DatasetSize size);

// That dataset loaded at kGeneratedAt; built once per size and shared.
const StatePtr& largeState(DatasetSize size);

}  // namespace ondaro::bench
