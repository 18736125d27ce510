#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The order board: a column per step of the workflow with its count and the cards of
// its first orders. Params: limits, the number of cards to draw per column (a column
// not listed draws kBoardCards), grown by the page as a column scrolls.
void orderBoardView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

inline constexpr std::size_t kBoardCards = 20;

}  // namespace ondaro
