// Navigation mesh builds and path queries over a grid of streets.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshSurface.h"
#include "navigation_fixture.h"

namespace navigation_test {
namespace {

// Every point along the path, sampled each metre, is on a street.
void ExpectFollowsStreets(const NavPath& path) {
  for (size_t i = 1; i < path.corners.size(); ++i) {
    const glm::vec3 a = path.corners[i - 1], b = path.corners[i];
    const int steps = static_cast<int>(glm::distance(a, b)) + 1;
    for (int s = 0; s <= steps; ++s) {
      const glm::vec3 p = glm::mix(a, b, static_cast<float>(s) / static_cast<float>(steps));
      ASSERT_TRUE(OnStreet(p, 0.3f)) << "off the street at " << p.x << ", " << p.z;
    }
  }
}

struct Trip {
  const char* name;
  glm::vec3 from;
  glm::vec3 to;
  bool straight;  // no junction to turn at
};

TEST(NavigationPaths, FollowStreetsWithCornersAtJunctionsAndManhattanLength) {
  auto mesh = SharedCity();
  ASSERT_TRUE(mesh->valid());
  const Trip trips[] = {
      {"straight along one street", Junction(0, 1), Junction(4, 1), true},
      {"one turn", Junction(0, 0), Junction(3, 2), false},
      {"mid-block to mid-block", {56, 0, 0}, {448, 0, 280}, false},
      {"across the whole city", Junction(0, 0), Junction(4, 4), false},
  };
  for (const Trip& t : trips) {
    SCOPED_TRACE(t.name);
    NavPath path;
    ASSERT_TRUE(mesh->CalculatePath(t.from, t.to, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_LT(glm::distance(path.corners.front(), t.from), 0.5f);
    EXPECT_LT(glm::distance(path.corners.back(), t.to), 0.5f);
    const float manhattan = std::fabs(t.to.x - t.from.x) + std::fabs(t.to.z - t.from.z);
    // Cutting across junctions saves a little (a straight line through the blocks would save
    // over a quarter); a detour round a block would add 200.
    EXPECT_GT(path.Length(), manhattan * 0.9f);
    EXPECT_LT(path.Length(), manhattan + 1.0f);
    // Inner corners are where the path bends: inside a junction.
    for (size_t i = 1; i + 1 < path.corners.size(); ++i) {
      EXPECT_LE(OffStreet(path.corners[i].x), kStreetWidth * 0.5f);
      EXPECT_LE(OffStreet(path.corners[i].z), kStreetWidth * 0.5f);
    }
    if (t.straight) {
      EXPECT_EQ(path.corners.size(), 2u);
    }
    ExpectFollowsStreets(path);
  }
}

TEST(NavigationPaths, OffMeshEndsAreSnappedToTheNearestStreet) {
  auto mesh = SharedCity();
  NavPath path;
  // Start in a block 3 m beside the street's edge and 2 m up; end below the surface.
  const glm::vec3 from{-9.0f, 2.0f, 56.0f};
  ASSERT_TRUE(mesh->CalculatePath(from, {0, -1.5f, 280}, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_TRUE(OnStreet(path.corners.front()));
  EXPECT_NEAR(path.corners.front().z, 56.0f, 0.5f);
  EXPECT_NEAR(path.corners.front().y, 0.0f, 0.3f);
  EXPECT_NEAR(path.corners.back().y, 0.0f, 0.3f);

  glm::vec3 out;
  ASSERT_TRUE(mesh->SamplePosition({56, 1, -9}, 5.0f, out));
  EXPECT_TRUE(OnStreet(out));
  EXPECT_FALSE(mesh->SamplePosition({56, 0, 50}, 5.0f, out)) << "block centre is 44 m from any street";
}

TEST(NavigationPaths, NoPathWhenAnEndIsFarFromTheMeshOrThereIsNoMesh) {
  auto mesh = SharedCity();
  NavPath path;
  path.corners.assign(3, glm::vec3(1.0f));
  EXPECT_FALSE(mesh->CalculatePath(Junction(0, 0), {56, 0, 56}, path));  // centre of a block
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
  EXPECT_FALSE(mesh->CalculatePath({0, 50, 0}, Junction(1, 1), path));  // high above the street
  EXPECT_EQ(path.status, NavPathStatus::Invalid);

  NavMesh unbuilt;
  EXPECT_FALSE(unbuilt.valid());
  EXPECT_FALSE(unbuilt.CalculatePath(Junction(0, 0), Junction(1, 0), path));
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
}

TEST(NavigationPaths, UnreachableTargetGivesPartialPathToTheNearestReachablePoint) {
  NavGeometry g = StreetGrid(3);
  g.AddBox({300, -0.1f, 112}, {20, 0.2f, 20});  // an island 66 m east of the grid's edge
  NavMesh mesh;
  std::string error;
  ASSERT_TRUE(mesh.Build(g, NavBuildSettings{}, &error)) << error;
  NavPath path;
  ASSERT_TRUE(mesh.CalculatePath(Junction(0, 1), {300, 0, 112}, path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  EXPECT_LT(path.corners.back().x, 231.0f);  // stops on the grid's east street
  EXPECT_GT(path.corners.back().x, 218.0f);
  EXPECT_NEAR(path.corners.back().z, 112.0f, 6.0f);
}

TEST(NavigationPaths, OnePathObjectIsReusedWithoutStaleCorners) {
  auto mesh = SharedCity();
  NavPath path;
  ASSERT_TRUE(mesh->CalculatePath(Junction(0, 0), Junction(4, 4), path));
  const glm::vec3* storage = path.corners.data();
  const size_t longCount = path.corners.size();
  ASSERT_TRUE(mesh->CalculatePath(Junction(1, 1), Junction(2, 1), path));
  EXPECT_EQ(path.corners.data(), storage);
  EXPECT_LE(path.corners.size(), longCount);
  EXPECT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(path.Length(), kPitch, 0.5f);
  EXPECT_FALSE(mesh->CalculatePath(Junction(0, 0), {56, 0, 56}, path));
  EXPECT_EQ(path.corners.data(), storage) << "a failed query keeps the storage too";
}

TEST(NavigationBuild, RejectsEmptyInputAndReportsProgressPerTile) {
  NavMesh mesh;
  std::string error;
  EXPECT_FALSE(mesh.Build(NavGeometry{}, NavBuildSettings{}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(mesh.valid());

  // A street narrower than the agent leaves nothing to drive on.
  NavGeometry lane;
  lane.AddBox({0, 0, 0}, {2.0f, 0.2f, 50.0f});
  EXPECT_FALSE(mesh.Build(lane, NavBuildSettings{}, &error));
  EXPECT_FALSE(mesh.valid());

  std::vector<float> seen;
  NavBuildSettings small;
  small.tileSize = 64;
  ASSERT_TRUE(mesh.Build(StreetGrid(3), small, &error, [&](float p) { seen.push_back(p); }));
  ASSERT_GT(seen.size(), 10u);  // one report per tile, whichever thread built it
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_GT(seen.front(), 0.0f);
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

TEST(NavigationBuild, TheMeshIsTheSameHoweverItsThreadsFinish) {
  // Which of two equally short paths a query returns hangs on the order tiles joined the
  // mesh; a build whose workers are held up at random must come out the same as any other.
  NavBuildSettings small;
  small.tileSize = 48;
  NavMesh plain, shaken;
  ASSERT_TRUE(plain.Build(StreetGrid(), small));
  unsigned call = 0;
  ASSERT_TRUE(shaken.Build(StreetGrid(), small, nullptr, [&](float) {
    std::this_thread::sleep_for(std::chrono::microseconds((call++ * 7919u) % 3000u));
  }));
  ASSERT_GT(plain.tileCount(), 30);
  const auto a = plain.DebugEdges(), b = shaken.DebugEdges();  // tile by tile, in joining order
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i)
    ASSERT_TRUE(a[i].a == b[i].a && a[i].b == b[i].b && a[i].boundary == b[i].boundary) << "side " << i;
  NavPath p, q;
  for (auto [from, to] : {std::pair{Junction(0, 0), Junction(4, 4)}, {Junction(4, 0), Junction(0, 3)}}) {
    ASSERT_TRUE(plain.CalculatePath(from, to, p));
    ASSERT_TRUE(shaken.CalculatePath(from, to, q));
    EXPECT_EQ(p.corners, q.corners);
  }
}

TEST(NavigationBuild, CollectsTurnedAndScaledSurfacesOfActiveObjectsOnly) {
  Engine engine;
  SceneObject& north = engine.CreateObject("north");
  north.transform().localPosition = {0, -0.1f, 50};
  north.AddComponent<NavMeshSurface>().size = {12, 0.2f, 112};
  // A unit box scaled up and turned a quarter: the east-west leg of an L.
  SceneObject& east = engine.CreateObject("east");
  east.transform().localPosition = {50, -0.1f, 100};
  east.transform().SetLocalEulerAngles({0, 90, 0});
  east.transform().localScale = {12, 0.2f, 112};
  east.AddComponent<NavMeshSurface>().size = {1, 1, 1};
  // A diagonal shortcut that is switched off.
  SceneObject& shortcut = engine.CreateObject("shortcut");
  shortcut.transform().localPosition = {50, -0.1f, 50};
  shortcut.transform().SetLocalEulerAngles({0, 45, 0});
  shortcut.AddComponent<NavMeshSurface>().size = {12, 0.2f, 140};
  shortcut.SetActive(false);

  const NavGeometry g = CollectSurfaces(engine.world());
  EXPECT_EQ(g.triangleCount(), 24u);
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(g, NavBuildSettings{}));
  NavPath path;
  ASSERT_TRUE(mesh.CalculatePath({0, 0, 0}, {100, 0, 100}, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // Along the L, cutting its inner corner; the shortcut would be 141 m.
  EXPECT_GT(path.Length(), 185.0f);
  EXPECT_LT(path.Length(), 200.5f);
  bool bentAtTheCorner = false;
  for (const glm::vec3& c : path.corners) bentAtTheCorner |= c.x < 6.0f && c.z > 94.0f && c.z < 106.0f;
  EXPECT_TRUE(bentAtTheCorner);
}

}  // namespace
}  // namespace navigation_test
