#include <gtest/gtest.h>

#include <string>

#include "select_fixture.h"
#include "view_fixture.h"

namespace ondaro {
namespace {

using Json = nlohmann::json;

Json route(const AppState& state, const Json& params) {
  return viewing::viewTree("route", state, params, Timestamp(0)).value();
}

TEST(RouteViewTest, EveryRouteForOwnerAndMember) {
  struct Case {
    const char* path;
    const char* owner;
    const char* member;
  };
  const char* toStart = R"({"redirect": "/"})";
  const Case cases[] = {
      {"/", R"({"screen": "OwnerHome"})", R"({"screen": "MemberQueue"})"},
      {"/order/o3", R"({"screen": "OwnerHome", "orderId": "o3"})", R"({"screen": "MemberQueue", "orderId": "o3"})"},
      {"/ORDER/O3", R"({"screen": "OwnerHome", "orderId": "O3"})", R"({"screen": "MemberQueue", "orderId": "O3"})"},
      {"/order/nope", R"({"screen": "OwnerHome", "orderId": "nope"})",
       R"({"screen": "MemberQueue", "orderId": "nope"})"},
      {"/books", R"({"screen": "Books"})", toStart},
      {"/teams", R"({"screen": "TeamChannels"})", R"({"screen": "TeamChannels"})"},
      {"/teams/kitchen", R"({"screen": "TeamChannels", "teamId": "kitchen"})", R"({"screen": "TeamChannels"})"},
      {"/Teams/Kitchen", R"({"screen": "TeamChannels", "teamId": "Kitchen"})", R"({"screen": "TeamChannels"})"},
      {"/requests", R"({"screen": "RequestsScreen"})", R"({"screen": "RequestsScreen"})"},
      {"/clients", R"({"screen": "Clients"})", toStart},
      {"/Workflow", R"({"screen": "WorkflowEditor"})", toStart},
      {"/nowhere", toStart, toStart},
      {"", toStart, toStart},
      {"order/o3", toStart, toStart},
      {"/order", toStart, toStart},
      {"/order/", toStart, toStart},
      {"/order/o3/more", toStart, toStart},
      {"/teams/kitchen/x", toStart, toStart},
      {"/books/", toStart, toStart},
      {"//books", toStart, toStart},
      {"/requests/r1", toStart, toStart},
  };
  const AppState owner = fixture::workflowState();
  const AppState member = fixture::viewedBy(owner, "m-ravi");
  for (const auto& c : cases) {
    EXPECT_EQ(route(owner, {{"path", c.path}}), Json::parse(c.owner)) << "owner at \"" << c.path << "\"";
    EXPECT_EQ(route(member, {{"path", c.path}}), Json::parse(c.member)) << "member at \"" << c.path << "\"";
  }
}

TEST(RouteViewTest, ParametersThatAreNotAPathLeadToTheStart) {
  const AppState state = fixture::workflowState();
  for (const char* params : {R"({})", R"({"path": 3})", R"([])", R"("/books")", R"(null)"}) {
    EXPECT_EQ(route(state, Json::parse(params)), Json::parse(R"({"redirect": "/"})")) << params;
  }
}

}  // namespace
}  // namespace ondaro
