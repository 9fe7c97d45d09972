// What the inspector draws over the 3D view: the colliders the physics world
// holds, split solid and trigger, and the navigation mesh's sides, all cut
// to the range around the camera and capped in number.
#include <gtest/gtest.h>

#include <memory>

#include "app/desktop/inspector/DebugLines.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/physics/BoxCollider.h"

namespace {

using app::Segment;

struct DebugLinesTest : ::testing::Test {
  engine::Engine engine;

  engine::BoxCollider& Box(const char* name, glm::vec3 at, glm::vec3 size = glm::vec3(1), bool trigger = false) {
    engine::SceneObject& o = engine.CreateObject(name);
    o.transform().localPosition = at;
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
  }
  // A flat drivable square centred at the origin.
  static std::shared_ptr<engine::NavMesh> Square(float side) {
    engine::NavGeometry g;
    g.AddBox({0, -0.1f, 0}, {side, 0.2f, side});
    auto mesh = std::make_shared<engine::NavMesh>();
    EXPECT_TRUE(mesh->Build(g, engine::NavBuildSettings{}));
    return mesh;
  }
};

TEST_F(DebugLinesTest, CollidersInTheWorldAndInRangeAreOutlinedByKind) {
  Box("Crate", {0, 0, 10});
  Box("Stop", {5, 0, 10}, glm::vec3(2), true);
  Box("FarCrate", {0, 0, 400});
  Box("Disabled", {0, 0, 5}).SetEnabled(false);
  Box("Hidden", {0, 0, 6}).object().SetActive(false);
  // A long wall near the eye: only its edges that come within range are kept.
  Box("Wall", {0, 0, 20}, {600, 2, 1});
  engine.Step(0.02);

  std::vector<Segment> solid, triggers;
  app::CollectColliderLines(engine.world(), {0, 1, 0}, 150.0f, solid, triggers);
  EXPECT_EQ(triggers.size(), 12u);
  EXPECT_EQ(solid.size(), 12u + 4u) << "the crate, and the wall's four long edges";
  for (const Segment& s : solid) EXPECT_LT(s.a.z, 30.0f) << "nothing of the far crate";
}

TEST_F(DebugLinesTest, NavMeshSidesAreSplitIntoBoundaryAndInnerWithinRange) {
  const std::vector<engine::NavMeshEdge> edges = {
      {{0, 0, 0}, {10, 0, 0}, true},
      {{0, 0, 0}, {0, 0, 10}, false},
      {{500, 0, 0}, {510, 0, 0}, true},
      {{-300, 0, 40}, {300, 0, 40}, false},  // long, passing by within range
  };
  std::vector<Segment> inner, boundary;
  app::CollectNavMeshLines(edges, {0, 0, 0}, 100.0f, inner, boundary);
  EXPECT_EQ(inner.size(), 2u);
  ASSERT_EQ(boundary.size(), 1u);
  EXPECT_EQ(boundary[0].b, glm::vec3(10, 0, 0));
}

TEST_F(DebugLinesTest, CollectFollowsTheSwitchesTheCapAndANewMesh) {
  Box("Crate", {0, 0, 10});
  Box("Stop", {5, 0, 10}, glm::vec3(2), true);
  engine.Step(0.02);
  app::DebugLines lines;
  app::DebugLineOptions options;
  options.shapes = true;
  options.maxSegments = 15;
  lines.Collect(engine.world(), nullptr, {0, 1, 0}, options);
  EXPECT_EQ(lines.solids().size(), 12u);
  EXPECT_EQ(lines.triggers().size(), 3u) << "solids first, then triggers up to the cap";
  EXPECT_EQ(lines.leftOut(), 9u);

  options.shapes = false;
  options.navMesh = true;
  options.maxSegments = 100000;
  lines.Collect(engine.world(), nullptr, {0, 1, 0}, options);
  EXPECT_TRUE(lines.solids().empty());
  EXPECT_FALSE(lines.navMeshFound());

  // The sides are read once per mesh; a rebuilt mesh is read afresh.
  lines.Collect(engine.world(), Square(20), {0, 1, 0}, options);
  ASSERT_TRUE(lines.navMeshFound());
  ASSERT_FALSE(lines.navBoundary().empty());
  float reach = 0;
  for (const Segment& s : lines.navBoundary()) reach = std::max(reach, std::fabs(s.a.x));
  lines.Collect(engine.world(), Square(60), {0, 1, 0}, options);
  float wider = 0;
  for (const Segment& s : lines.navBoundary()) wider = std::max(wider, std::fabs(s.a.x));
  EXPECT_GT(wider, reach + 15.0f);
}

}  // namespace
