#pragma once

#include <string>
#include <vector>

#include "model/app_state.h"

namespace ondaro {

// "MKH·01": the first letters of the business name's words, a middle dot, the id's digits.
std::string orderCode(const AppState& state, const Order& order);

const ThreadMessage* lastMessage(const Order& order);

// Whether the owner still owes an answer to the last human message of a live order.
bool awaitingReply(const AppState& state, const Order& order);

std::vector<LogEntry> logNewestFirst(const AppState& state);

}  // namespace ondaro
