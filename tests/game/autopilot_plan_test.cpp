// The autopilot's plan of the streets: which lanes it takes and the line its
// rear axle follows, on a small street grid.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "game/autopilot/DrivePath.h"
#include "game/autopilot/RoadGraph.h"

namespace {

using game::BuildDrivePath;
using game::DrivePath;
using game::LanePlace;
using game::RoadGraph;

// A 3 x 3 grid of junctions 100 m apart, a lane each way along every street.
RoadGraph Grid() {
  RoadGraph g;
  for (int z = 0; z < 3; ++z)
    for (int x = 0; x < 3; ++x) g.junctions.push_back({100.0f * static_cast<float>(x), 0, 100.0f * static_cast<float>(z)});
  std::vector<std::vector<int>> leaving(9);
  auto street = [&](int a, int b) {
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
      leaving[static_cast<size_t>(from)].push_back(static_cast<int>(g.lanes.size()));
      g.lanes.push_back({from, to, {}});
    }
  };
  for (int z = 0; z < 3; ++z)
    for (int x = 0; x < 2; ++x) street(z * 3 + x, z * 3 + x + 1);
  for (int x = 0; x < 3; ++x)
    for (int z = 0; z < 2; ++z) street(z * 3 + x, (z + 1) * 3 + x);
  for (auto& lane : g.lanes)
    for (int next : leaving[static_cast<size_t>(lane.toJunction)])
      if (g.lanes[static_cast<size_t>(next)].toJunction != lane.fromJunction) lane.next.push_back(next);
  return g;
}

glm::vec3 RightOf(glm::vec3 d) { return {d.z, 0, -d.x}; }

// Where a point lies against a lane: along it and right of its centre line.
std::pair<float, float> Against(const RoadGraph& g, int lane, glm::vec3 p) {
  const glm::vec3 d = g.Direction(lane);
  return {glm::dot(p - g.Start(lane), d), glm::dot(p - g.Start(lane), RightOf(d))};
}

TEST(AutopilotPlan, LanesAreFoundByPositionHeadingAndKerb) {
  const RoadGraph g = Grid();
  // Northbound on the street x = 0, in its lane and in a bay beside it.
  const LanePlace driving = g.Locate({2.5f, 0, 40}, {0, 0, 1}, 10);
  ASSERT_GE(driving.lane, 0);
  EXPECT_EQ(g.Direction(driving.lane), glm::vec3(0, 0, 1));
  EXPECT_NEAR(driving.along, 40, 1e-3);
  EXPECT_NEAR(driving.right, 2.5f, 1e-3);
  EXPECT_EQ(g.Locate({6.5f, 0, 40}, {0, 0, 1}, 10).lane, driving.lane);
  // Facing the other way it is the southbound lane, whatever side it stands on.
  const LanePlace back = g.Locate({2.5f, 0, 40}, {0, 0, -1}, 10);
  EXPECT_NE(back.lane, driving.lane);
  EXPECT_EQ(g.Direction(back.lane), glm::vec3(0, 0, -1));
  // A bay is beside the lane whose kerb it is on.
  const LanePlace bay = g.LaneBeside({106.5f, 0, 150}, 10);
  ASSERT_GE(bay.lane, 0);
  EXPECT_EQ(g.Direction(bay.lane), glm::vec3(0, 0, 1));
  EXPECT_NEAR(bay.right, 6.5f, 1e-3);
  EXPECT_EQ(g.Locate({300, 0, 300}, {0, 0, 1}, 10).lane, -1) << "off every street";
}

TEST(AutopilotPlan, RoutesJoinUpAndGoRoundTheBlockForAStopBehind) {
  const RoadGraph g = Grid();
  const LanePlace start = g.Locate({2.5f, 0, 60}, {0, 0, 1}, 10);
  struct Case {
    const char* name;
    LanePlace goal;
    size_t lanes;
  };
  const Case cases[] = {
      {"ahead in the same lane", {start.lane, 90, 6.5f}, 1},
      {"behind in the same lane: round a block", {start.lane, 20, 6.5f}, 5},
      {"across the city, into a southbound bay", g.LaneBeside({193.5f, 0, 150}, 10), 5},
  };
  for (const Case& c : cases) {
    ASSERT_GE(c.goal.lane, 0) << c.name;
    const std::vector<int> route = g.Route(start, c.goal);
    ASSERT_EQ(route.size(), c.lanes) << c.name;
    EXPECT_EQ(route.front(), start.lane) << c.name;
    EXPECT_EQ(route.back(), c.goal.lane) << c.name;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
      const auto& lane = g.lanes[static_cast<size_t>(route[i])];
      EXPECT_EQ(lane.toJunction, g.lanes[static_cast<size_t>(route[i + 1])].fromJunction) << c.name;
      EXPECT_NE(g.lanes[static_cast<size_t>(route[i + 1])].toJunction, lane.fromJunction) << c.name << ": no U-turn";
    }
  }
  EXPECT_TRUE(g.Route({-1, 0, 0}, start).empty());
}

TEST(AutopilotPlan, TheLineIsOneABusCanDriveAndStopsInTheBay) {
  const RoadGraph g = Grid();
  // From a bay on the west street north, a right turn at the top, east into a bay.
  const LanePlace start = g.Locate({6.5f, 0, 50}, {0, 0, 1}, 10);
  const LanePlace goal = g.LaneBeside({150, 0, 193.5f}, 10);  // eastbound, on its right kerb
  ASSERT_GE(goal.lane, 0);
  const std::vector<int> route = g.Route(start, goal);
  ASSERT_FALSE(route.empty());
  const game::DriveShape shape;
  const DrivePath path = BuildDrivePath(g, route, start, goal.along, goal.right, shape);
  ASSERT_FALSE(path.empty());

  EXPECT_LT(glm::distance(path.points.front().position, glm::vec3(6.5f, 0, 50)), 0.1f) << "starts where the bus stands";
  const auto [along, right] = Against(g, goal.lane, path.At(path.stop).position);
  EXPECT_NEAR(along, goal.along, 0.5f);
  EXPECT_NEAR(right, goal.right, 0.05f) << "stands in the bay";
  EXPECT_GT(path.length(), path.stop) << "the line runs on past the stop for looking ahead";

  const float tightest = 1.0f / shape.rightTurnRadius;
  for (size_t i = 1; i < path.points.size(); ++i) {
    const game::PathPoint& a = path.points[i - 1];
    const game::PathPoint& p = path.points[i];
    ASSERT_LE(glm::distance(a.position, p.position), shape.spacing + 0.05f) << "at " << p.s;
    ASSERT_LE(std::fabs(p.curvature), tightest * 1.1f) << "at " << p.s;
    ASSERT_LE(p.speedLimit, std::sqrt(shape.lateralAcceleration / std::max(std::fabs(p.curvature), 1e-4f)) + 0.1f);
    ASSERT_LE(p.speedLimit, shape.cruiseSpeed);
  }
  // Between the turns it keeps its lane: 2.5 m right of the centre line.
  EXPECT_NEAR(Against(g, route[1], path.At(100).position).second, g.laneOffset, 0.05f);
  // After the right turn it is back in its lane.
  EXPECT_NEAR(Against(g, route[2], path.At(200).position).second, g.laneOffset, 0.05f);
}

}  // namespace
