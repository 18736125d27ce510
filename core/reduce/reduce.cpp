#include "reduce/reduce.h"

#include "load/dataset_error.h"
#include "load/initial_state.h"

namespace ondaro {
namespace {

StatePtr reset(const StatePtr& state, const Reset& action, Context& ctx) {
  try {
    return std::make_shared<const AppState>(buildInitialState(action.json, ctx.now));
  } catch (const DatasetError&) {
    return state;
  }
}

}  // namespace

StatePtr reduce(const StatePtr& state, const Action& action, Context& ctx) {
  return std::visit([&](const auto& a) { return reset(state, a, ctx); }, action);
}

}  // namespace ondaro
