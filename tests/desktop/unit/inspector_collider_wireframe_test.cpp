// Collider wireframes sit where the physics world puts the shapes: the box
// around each outline is the physics world's own box around the collider,
// for every kind, moved, turned, scaled and offset by its centre.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/desktop/inspector/ColliderWireframe.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace {

using app::Segment;

// Folds both ends of each segment into one box. The box starts inverted, min at 1e9 and max at
// -1e9, so the first point replaces both corners. With no segments it stays inverted, and the
// comparisons fail instead of passing on a plausible empty box.
engine::Bounds Around(const std::vector<Segment>& segments) {
  engine::Bounds b{glm::vec3(1e9f), glm::vec3(-1e9f)};
  for (const Segment& s : segments)
    for (glm::vec3 p : {s.a, s.b}) {
      b.min = glm::min(b.min, p);
      b.max = glm::max(b.max, p);
    }
  return b;
}

TEST(InspectorColliderWireframe, OutlinesMatchThePhysicsWorldsBoundsForEveryKind) {
  struct Case {
    const char* name;
    std::function<engine::Collider&(engine::SceneObject&)> add;
    // The exact number of lines the outline must have; the bounds alone would not notice a missing
    // or doubled line.
    size_t segments;
  };
  const Case cases[] = {
      {"box", [](engine::SceneObject& o) -> engine::Collider& {
         auto& c = o.AddComponent<engine::BoxCollider>();
         c.size = {1, 2, 3};
         return c;
       }, 12},
      {"sphere", [](engine::SceneObject& o) -> engine::Collider& {
         auto& c = o.AddComponent<engine::SphereCollider>();
         c.radius = 0.75f;
         return c;
       }, 3 * app::kCircleSegments},
      {"capsule along x", [](engine::SceneObject& o) -> engine::Collider& {
         auto& c = o.AddComponent<engine::CapsuleCollider>();
         c.radius = 0.5f;
         c.height = 3.0f;
         c.direction = 0;
         return c;
       }, 2 * app::kCircleSegments + 4 + 2 * app::kCircleSegments},
      {"mesh", [](engine::SceneObject& o) -> engine::Collider& {
         auto& c = o.AddComponent<engine::MeshCollider>();
         c.vertices = {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 1, 1}};
         // Two usable triangles at three edges each give the expected 6, so the shared diagonal
         // from 0 to 2 counts twice. The third triangle must add nothing, since index 9 has no
         // vertex.
         c.indices = {0, 1, 2, 0, 2, 3, 0, 1, 9};  // the last triangle points past the vertices
         return c;
       }, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    engine::SceneObject& o = engine.CreateObject(c.name);
    o.transform().localPosition = {10, 1, -4};
    // The quarter turn about y swaps the x and z extents, so a wrong order of scale and turn
    // shows. The box of 1, 2, 3 is scaled to 2, 2, 4.5 and then spans 4.5 along world x and 2
    // along z.
    o.transform().SetEulerAngles({0, 90, 0});
    o.transform().localScale = {2, 1, 1.5f};
    engine::Collider& collider = c.add(o);
    // Must come before the step below, or the physics world would still hold the shape without its
    // offset.
    collider.center = {1, 0.5f, 0};
    engine.Step(0.02);  // the collider is placed (and its fields read) at the next step

    std::vector<Segment> lines;
    app::AppendColliderLines(collider, lines);
    EXPECT_EQ(lines.size(), c.segments);
    const engine::Bounds want = collider.bounds();
    const engine::Bounds got = Around(lines);
    // Stops here if the bounds are next to nothing, because comparing against a collider that was
    // never placed would prove little.
    ASSERT_GT(glm::length(want.size()), 0.5f) << "the collider is in the physics world";
    // Bullet pads triangle meshes by a small margin.
    const float slack = std::string(c.name) == "mesh" ? 0.1f : 1e-3f;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(got.min[axis], want.min[axis], slack) << "axis " << axis;
      EXPECT_NEAR(got.max[axis], want.max[axis], slack) << "axis " << axis;
    }
  }
}

TEST(InspectorColliderWireframe, BoxEdgesJoinNeighbouringCornersOnly) {
  std::vector<Segment> lines;
  // The third argument is half the size, so the edges must measure 2, 4 and 6.
  app::AppendBoxLines({0, 0, 0}, glm::quat(1, 0, 0, 0), {1, 2, 3}, lines);
  ASSERT_EQ(lines.size(), 12u);
  int along[3] = {0, 0, 0};
  for (const Segment& s : lines) {
    const glm::vec3 d = glm::abs(s.b - s.a);
    // Counts the axes on which the two ends differ: 1 for a true edge, 2 for a diagonal across a
    // face, 3 for one through the box and 0 for a line of no length.
    const int axes = (d.x > 0) + (d.y > 0) + (d.z > 0);
    ASSERT_EQ(axes, 1) << "an edge runs along one axis";
    const int axis = d.x > 0 ? 0 : d.y > 0 ? 1 : 2;
    EXPECT_FLOAT_EQ(d[axis], 2.0f * glm::vec3(1, 2, 3)[axis]);
    ++along[axis];
  }
  // Twelve lines of the right length could still favour one direction; a box has four edges along
  // each.
  EXPECT_EQ(along[0], 4);
  EXPECT_EQ(along[1], 4);
  EXPECT_EQ(along[2], 4);
}

}  // namespace
