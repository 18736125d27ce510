#include "generated_business.h"

#include "arbitrary/random_actions.h"
#include "bench/large_dataset.h"
#include "keep/snapshot.h"
#include "reduce/decode_action.h"
#include "store/state_store.h"

#include <cstdint>

namespace ondaro::bench {
namespace {

using Json = nlohmann::ordered_json;

// Random actions dispatched to the business, journalled as the page journals them: those
// that changed the state, each with the clock its dispatch read. The resets name no dataset
// and change nothing. When the actions leave a member looking, the last one hands the view
// back to the owner, so that the business opens on the owner's home.
std::vector<std::string> randomJournal(const AppState& start, int actions) {
    std::int64_t clock = kGeneratedAt.ms();
    StateStore store(start, [&clock] { return Timestamp(clock += 60'000); });
    arbitrary::RandomActions random(51, kGeneratedAt.ms(), Json::object());
    std::vector<std::string> journal;
    const auto keep = [&](const Json& action) {
        const auto decoded = decodeAction(action);
        if (decoded && store.dispatch(*decoded)) {
            journal.push_back(Json{{"action", action}, {"at", store.lastClock().ms()}}.dump());
        }
    };
    while (static_cast<int>(journal.size()) < actions) {
        if (static_cast<int>(journal.size()) == actions - 1 && store.state().viewer != kOwnerViewer) {
            keep(Json{{"type", "SET_VIEWER"}, {"id", std::string(kOwnerViewer)}});
        } else {
            keep(random.next(store.state(), store.ids()));
        }
    }
    return journal;
}

}  // namespace

GeneratedBusiness generatedBusiness(int orders, int actions) {
    const AppState& state = *largeState({orders, 10});
    return {state.business.name, state.business.city, saveSnapshot(state, IdCounter()), randomJournal(state, actions)};
}

}  // namespace ondaro::bench
