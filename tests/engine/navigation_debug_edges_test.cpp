// The navigation mesh's polygon sides for debug drawing: they lie on the
// drivable surface, the boundary ones run round its edge (the agent's radius
// in), a side shared inside a tile comes once, and tile borders are not boundaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"

namespace {

using engine::NavMeshEdge;

constexpr float kSide = 40.0f;

// How far a point lies from the square's centre along the farther axis.
float Reach(glm::vec3 p) { return std::max(std::fabs(p.x), std::fabs(p.z)); }

// True when both ends lie on one side of the square at `border` from its centre.
bool AlongTheEdge(const NavMeshEdge& e, float border, float slack) {
  auto on = [&](float a, float b) { return std::fabs(std::fabs(a) - border) < slack && std::fabs(std::fabs(b) - border) < slack; };
  return on(e.a.x, e.b.x) || on(e.a.z, e.b.z);
}

TEST(NavigationDebugEdges, OutlineTheDrivableSquareInOneTileOrMany) {
  engine::NavGeometry square;
  square.AddBox({0, -0.1f, 0}, {kSide, 0.2f, kSide});
  struct Case {
    const char* name;
    int tileSize;
    int tiles;
  };
  for (const Case& c : {Case{"one tile", 256, 1}, Case{"tiles 12 m across", 40, 16}}) {
    SCOPED_TRACE(c.name);
    engine::NavBuildSettings settings;
    settings.tileSize = c.tileSize;
    engine::NavMesh mesh;
    ASSERT_TRUE(mesh.Build(square, settings));
    ASSERT_EQ(mesh.tileCount(), c.tiles);
    const std::vector<NavMeshEdge> edges = mesh.DebugEdges();
    ASSERT_FALSE(edges.empty());

    const float border = kSide * 0.5f - settings.agentRadius;  // kept clear of the surface's edge
    float boundaryLength = 0;
    for (const NavMeshEdge& e : edges) {
      for (glm::vec3 p : {e.a, e.b}) {
        ASSERT_NEAR(p.y, 0.0f, 0.5f) << "on the surface";
        ASSERT_LE(Reach(p), border + settings.cellSize * 2);
      }
      EXPECT_EQ(AlongTheEdge(e, border, settings.cellSize * 2), e.boundary)
          << "boundaries run along the square's edge, open sides have ground on both sides: " << e.a.x << ", "
          << e.a.z << " to " << e.b.x << ", " << e.b.z;
      if (e.boundary) boundaryLength += glm::distance(e.a, e.b);
    }
    EXPECT_NEAR(boundaryLength, 8 * border, 8 * border * 0.03f) << "once round the square";
  }
}

TEST(NavigationDebugEdges, ASideSharedInsideATileIsListedOnce) {
  // A cross of two streets in one tile: its polygons meet along open sides.
  engine::NavGeometry cross;
  cross.AddBox({0, -0.1f, 0}, {kSide, 0.2f, 10});
  cross.AddBox({0, -0.1f, 0}, {10, 0.2f, kSide});
  engine::NavMesh mesh;
  ASSERT_TRUE(mesh.Build(cross, engine::NavBuildSettings{}));
  ASSERT_EQ(mesh.tileCount(), 1);
  std::set<std::tuple<float, float, float, float>> open;  // x, z of both ends, the smaller end first
  for (const NavMeshEdge& e : mesh.DebugEdges()) {
    if (e.boundary) continue;
    auto key = std::make_tuple(e.a.x, e.a.z, e.b.x, e.b.z);
    if (std::tie(e.b.x, e.b.z) < std::tie(e.a.x, e.a.z)) key = std::make_tuple(e.b.x, e.b.z, e.a.x, e.a.z);
    EXPECT_TRUE(open.insert(key).second) << e.a.x << ", " << e.a.z << " to " << e.b.x << ", " << e.b.z;
  }
  EXPECT_GE(open.size(), 3u) << "the arms meet the middle";
}

TEST(NavigationDebugEdges, NoMeshHasNoEdges) {
  engine::NavMesh mesh;
  EXPECT_TRUE(mesh.DebugEdges().empty());
  engine::NavGeometry none;
  EXPECT_FALSE(mesh.Build(none, engine::NavBuildSettings{}));
  EXPECT_TRUE(mesh.DebugEdges().empty());
}

}  // namespace
