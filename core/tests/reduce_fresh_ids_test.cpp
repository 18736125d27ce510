#include <gtest/gtest.h>

#include "reduce_fixture.h"

namespace ondaro::reducing {
namespace {

// A dataset's ids are free text and an order may bring its own, so a record may already
// hold the id the counter gives next. The new record then takes the next free number:
// taking the same id would hide the older record behind the newer one.
TEST(FreshIdTest, AnIdTheCounterWouldGiveThatIsTakenIsPassedOver) {
  const struct {
    const char* what;
    const char* collection;  // of the dataset, given a record holding the counter's next id
    const char* record;
    const char* action;
    std::string (*madeId)(const AppState&);
    const char* expected;
  } cases[] = {
      {"a client", "clients", R"({"id": "c100", "name": "Sharma Sweets", "phone": "", "terms": "—"})",
       R"({"type": "CREATE_ORDER", "clientName": "Patil Dairy", "title": "Malai kulfi", "valuePaise": 100, "due": 1765100000000})",
       [](const AppState& s) { return s.clients.back().id; }, "c101"},
      {"a request", "requests",
       R"({"id": "r100", "byMemberId": "m-lata", "kind": "other", "text": "Gloves", "urgent": false, "status": "pending", "at": "-1h"})",
       R"({"type": "ADD_REQUEST", "text": "Aprons", "urgent": false})",
       [](const AppState& s) { return s.requests.front().id; }, "r101"},
      {"an expense", "expenses", R"({"id": "e100", "label": "Milk", "amountPaise": 100, "at": "-1d"})",
       R"({"type": "ADD_EXPENSE", "label": "Sugar", "amountPaise": 200})",
       [](const AppState& s) { return s.expenses.back().id; }, "e101"},
      {"a stage", "stages", R"({"id": "s100", "name": "Packing"})",
       R"({"type": "STAGE_ADD", "name": "Tasting", "afterId": "new"})",
       [](const AppState& s) { return s.stages[1].id; }, "s101"},
  };
  for (const auto& c : cases) {
    Json dataset = sampleJson("kulfi");
    dataset[c.collection].push_back(Json::parse(c.record));
    Session run(dataset);
    run.apply(c.action);
    EXPECT_EQ(c.madeId(run.state()), c.expected) << c.what;
  }
}

TEST(FreshIdTest, AnOrderGivenTheCounterFormKeepsItsIdAndTheNextOrderPassesItOver) {
  Session run("kulfi");
  run.apply(R"({"type": "CREATE_ORDER", "id": "o100", "clientName": "Joshi Caterers", "title": "Kesar sticks",
                "valuePaise": 100, "due": 1765100000000})");
  run.apply(R"({"type": "CREATE_ORDER", "clientName": "Joshi Caterers", "title": "Rose cones",
                "valuePaise": 200, "due": 1765100000000})");
  EXPECT_EQ(run.order("o100").title, "Kesar sticks") << "the first order is still found by its id";
  EXPECT_EQ(run.order("o101").title, "Rose cones");
}

}  // namespace
}  // namespace ondaro::reducing
