/*
 * Checks how a path typed or linked to becomes a screen for the current viewer, and how ids are
 * put into paths. The route view either names a screen, with an optional id, or redirects to the
 * start. One table compares owner and member for the same path, and the path builders are tested
 * by sending their output back through the route view.
 */
#include <gtest/gtest.h>

#include <string>

#include "select_fixture.h"
#include "view_fixture.h"
#include "views/route_paths.h"

namespace ondaro {
namespace {

using Json = nlohmann::json;

// The time is fixed at 0 because the expected routes do not depend on it.
Json route(const AppState& state, const Json& params) {
  return viewing::viewTree("route", state, params, Timestamp(0)).value();
}

// Fixed words in a path match in any case, but ids keep the case they were typed in. An order id
// is passed on without a check that the order exists. Where a screen is the owner's alone, the
// member is redirected, while a team link still opens the channels for a member, just without the
// team id. Extra, missing or empty segments redirect both.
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
      {"/business", R"({"screen": "BusinessSettings"})", toStart},
      {"/business/kitchen", toStart, toStart},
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
      // Ids are free text: a route carries them percent-encoded, one segment each.
      {"/order/o%201", R"({"screen": "OwnerHome", "orderId": "o 1"})", R"({"screen": "MemberQueue", "orderId": "o 1"})"},
      {"/order/a%2Fb", R"({"screen": "OwnerHome", "orderId": "a/b"})", R"({"screen": "MemberQueue", "orderId": "a/b"})"},
      {"/order/%C3%BC%zz%4", R"({"screen": "OwnerHome", "orderId": "ü%zz%4"})",
       R"({"screen": "MemberQueue", "orderId": "ü%zz%4"})"},
      {"/teams/k%C3%BCche", R"({"screen": "TeamChannels", "teamId": "küche"})", R"({"screen": "TeamChannels"})"},
  };
  // Both viewers look at the same data; the member's state is derived from the owner's.
  const AppState owner = fixture::workflowState();
  const AppState member = fixture::viewedBy(owner, "m-ravi");
  for (const auto& c : cases) {
    EXPECT_EQ(route(owner, {{"path", c.path}}), Json::parse(c.owner)) << "owner at \"" << c.path << "\"";
    EXPECT_EQ(route(member, {{"path", c.path}}), Json::parse(c.member)) << "member at \"" << c.path << "\"";
  }
}

// What a screen links to leads back to the same id, whatever the id holds.
TEST(RoutePathsTest, AnIdGoesIntoOneSegmentAndComesBack) {
  // The ids cover characters with a meaning in paths, such as slash, percent, question mark and
  // "..", to show that encoding and decoding cancel out.
  for (const char* id : {"o3", "c-caterer", "o 1", "a/b", "50%", "ü·ω", "x?y#z", "..", "\u202Eevil"}) {
    const std::string path = orderPath(id);
    // "/order/" fills positions 0 to 6, so the id starts at 7 and any slash from there on would
    // split it into two segments.
    EXPECT_EQ(path.find('/', 7), std::string::npos) << path;
    EXPECT_EQ(route(fixture::workflowState(), {{"path", path}})["orderId"], id) << path;
    EXPECT_EQ(route(fixture::workflowState(), {{"path", teamPath(id)}})["teamId"], id) << teamPath(id);
  }
  EXPECT_EQ(orderPath("o3"), "/order/o3");
  EXPECT_EQ(orderPath("o 1/ü"), "/order/o%201%2F%C3%BC");
}

// Parameters of the wrong shape redirect and do not raise an error. Even the bare string "/books"
// is not taken as a path, since the path has to be a string under its key in an object.
TEST(RouteViewTest, ParametersThatAreNotAPathLeadToTheStart) {
  const AppState state = fixture::workflowState();
  for (const char* params : {R"({})", R"({"path": 3})", R"([])", R"("/books")", R"(null)"}) {
    EXPECT_EQ(route(state, Json::parse(params)), Json::parse(R"({"redirect": "/"})")) << params;
  }
}

}  // namespace
}  // namespace ondaro
