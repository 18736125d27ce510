#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/app_state.h"

namespace ondaro {

// Nothing for an id that names no record.
const Order* orderById(const AppState& state, std::string_view orderId);
const Client* clientById(const AppState& state, std::string_view clientId);

// The name of the order's client; empty when the client is gone.
std::string clientName(const AppState& state, const Order& order);

// The payment terms of the order's client, when they say any: nothing for a client
// that is gone, no terms or "—".
std::optional<std::string> clientTerms(const AppState& state, const Order& order);

// "MKH·01": the first letters of the business name's words, a middle dot, the id's digits.
std::string orderCode(const AppState& state, const Order& order);

const ThreadMessage* lastMessage(const Order& order);

// Whether the owner still owes an answer to the last human message of a live order.
bool awaitingReply(const AppState& state, const Order& order);

std::vector<LogEntry> logNewestFirst(const AppState& state);

}  // namespace ondaro
