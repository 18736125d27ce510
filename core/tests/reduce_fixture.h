#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "load/initial_state.h"
#include "model/context.h"
#include "reduce/decode_action.h"
#include "reduce/reduce.h"
#include "reduce/shared_ops.h"

namespace ondaro::reducing {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kLoadedAt = 1'765'000'000'000;

inline Json sampleJson(const std::string& name) {
  std::ifstream in(std::string(ONDARO_DEMOS_DIR) + "/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

inline StatePtr loadState(const Json& dataset) {
  return std::make_shared<const AppState>(buildInitialState(dataset, Timestamp(kLoadedAt)));
}

// One run of the application over a dataset: a shared id counter, and a clock that
// moves on by a minute after every action so that each stamp tells which action made it.
class Session {
 public:
  explicit Session(const char* sample) : Session(sampleJson(sample)) {}
  explicit Session(const Json& dataset) : state_(loadState(dataset)) {}

  StatePtr apply(const Action& action) {
    Context ctx{clock, ids};
    state_ = reduce(state_, action, ctx);
    clock = Timestamp(clock.ms() + kMsPerMinute);
    return state_;
  }

  // The action as the page sends it; fails the test when it does not decode.
  StatePtr apply(const char* json) {
    auto action = decodeAction(Json::parse(json));
    EXPECT_TRUE(action.has_value()) << json;
    return action ? apply(*action) : state_;
  }

  const AppState& state() const { return *state_; }
  const StatePtr& ptr() const { return state_; }

  const Order& order(const std::string& id) const {
    auto index = indexById(state_->orders, id);
    if (!index) throw std::runtime_error("no order " + id);
    return state_->orders[*index];
  }
  const Request& request(const std::string& id) const {
    auto index = indexById(state_->requests, id);
    if (!index) throw std::runtime_error("no request " + id);
    return state_->requests[*index];
  }

  Timestamp clock{kLoadedAt + kMsPerMinute};
  IdCounter ids;

 private:
  StatePtr state_;
};

// The texts of the last `count` elements of a list.
template <class Records>
std::vector<std::string> lastTexts(const Records& records, std::size_t count) {
  std::vector<std::string> texts;
  for (std::size_t i = records.size() > count ? records.size() - count : 0; i < records.size(); ++i) {
    texts.push_back(records[i].text);
  }
  return texts;
}

// The texts of the elements beyond the first `from`.
template <class Records>
std::vector<std::string> textsFrom(const Records& records, std::size_t from) {
  std::vector<std::string> texts;
  for (std::size_t i = from; i < records.size(); ++i) texts.push_back(records[i].text);
  return texts;
}

using Texts = std::vector<std::string>;

}  // namespace ondaro::reducing
