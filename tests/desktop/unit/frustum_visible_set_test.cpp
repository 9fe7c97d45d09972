// Culling and draw order: the frustum keeps whatever may touch the view
// volume, and a view's set groups what survives into instanced calls, solid
// ones nearest first, see-through ones after them farthest first.
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/Frustum.h"
#include "app/desktop/VisibleSet.h"

namespace {

using engine::PrimitiveMesh;

// Eye at the origin looking down -z, 90 degrees wide, near 1, far 100: the right side plane
// is x = -z, so its distances are easy to work out by hand.
glm::mat4 CameraMatrix() {
  return glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) *
         glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
}

// The sun's box: x and y within 10, z from 0 to -50.
glm::mat4 SunMatrix() { return glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 50.0f); }

// A point 'out' metres outside the right plane (negative: inside), level with z = -10.
glm::vec3 BesideRight(float out) {
  const glm::vec3 outward = glm::normalize(glm::vec3(1, 0, 1));
  return glm::vec3(10, 0, -10) + outward * out;
}

struct SphereCase {
  const char* what;
  glm::mat4 (*matrix)();
  glm::vec3 centre;
  float radius;
  bool seen;
};

TEST(FrustumTest, KeepsSpheresThatMayTouchTheVolumeAndDropsThoseWhollyOutside) {
  // Radii either side of a sphere's true distance from a plane: a plane left unnormalised
  // (the perspective side planes are sqrt 2 long) gets these wrong.
  const SphereCase cases[] = {
      {"in front", CameraMatrix, {0, 0, -10}, 1, true},
      {"behind the eye", CameraMatrix, {0, 0, 5}, 1, false},
      {"round the eye, reaching past the near plane", CameraMatrix, {0, 0, 0}, 2, true},
      {"short of the near plane", CameraMatrix, {0, 0, -0.5f}, 0.4f, false},
      {"straddling the near plane", CameraMatrix, {0, 0, -0.5f}, 0.6f, true},
      {"far to the side", CameraMatrix, {50, 0, -10}, 1, false},
      {"beside the right plane", CameraMatrix, BesideRight(0.5f), 0.4f, false},
      {"straddling the right plane", CameraMatrix, BesideRight(0.5f), 0.6f, true},
      {"above the top plane", CameraMatrix, {0, 10.5f, -10}, 0.3f, false},
      {"beyond the far plane", CameraMatrix, {0, 0, -100.5f}, 0.4f, false},
      {"straddling the far plane", CameraMatrix, {0, 0, -100.5f}, 0.6f, true},
      {"inside the sun's box", SunMatrix, {9, -9, -49}, 0.5f, true},
      {"beside the sun's box", SunMatrix, {10.5f, 0, -25}, 0.4f, false},
      {"straddling the sun's box", SunMatrix, {10.5f, 0, -25}, 0.6f, true},
      {"behind the sun's box", SunMatrix, {0, 0, 1}, 0.5f, false},
  };
  for (const SphereCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(app::Frustum(c.matrix()).MayContain(c.centre, c.radius), c.seen);
  }
}

struct VisibleSetTest : ::testing::Test {
  app::Frustum view{CameraMatrix()};
  app::VisibleSet set;
  engine::Texture brick = engine::Texture::Filled("Brick", 2, 2, 0xFFFFFFFFU);

  // One instance per position, each held by a sphere of half a metre.
  static app::Batch Make(PrimitiveMesh mesh, const engine::Texture* texture, bool seeThrough, bool castShadows,
                         const std::vector<glm::vec3>& at) {
    app::Batch b{mesh, texture, castShadows, seeThrough, {}, {}};
    for (glm::vec3 p : at) {
      b.instances.push_back({glm::translate(glm::mat4(1.0f), p), glm::vec4(1), glm::vec4(0)});
      b.bounds.emplace_back(p, 0.5f);
    }
    return b;
  }
  // Where each drawn instance of an item stands.
  std::vector<glm::vec3> Where(const app::DrawItem& item) const {
    std::vector<glm::vec3> out;
    for (size_t i = item.first; i < item.first + item.count; ++i) out.emplace_back(set.instances()[i].model[3]);
    return out;
  }
};

TEST_F(VisibleSetTest, ABatchPartlyOutsideKeepsOnlyItsVisibleInstances) {
  const std::vector<app::Batch> batches{
      Make(PrimitiveMesh::Box, nullptr, false, true, {{0, 0, -20}, {0, 0, 10}, {0, 0, -5}, {500, 0, -10}})};
  set.Gather({&batches}, view, glm::vec3(0), app::ViewPass::Camera);
  ASSERT_EQ(set.items().size(), 1u);
  EXPECT_EQ(set.items()[0].count, 2u);
  EXPECT_EQ(set.instances().size(), 2u);
  EXPECT_EQ(Where(set.items()[0]), (std::vector<glm::vec3>{{0, 0, -5}, {0, 0, -20}}));

  // All of it out of sight: nothing to draw, not an empty call.
  const std::vector<app::Batch> hidden{Make(PrimitiveMesh::Box, nullptr, false, true, {{0, 0, 10}})};
  set.Gather({&hidden}, view, glm::vec3(0), app::ViewPass::Camera);
  EXPECT_TRUE(set.items().empty());
  EXPECT_TRUE(set.instances().empty());
}

TEST_F(VisibleSetTest, SolidItemsComeNearestFirstAndSeeThroughOnesAfterThemFarthestFirst) {
  // Static and moving lists holding the same mesh and texture share one call.
  const std::vector<app::Batch> still{
      Make(PrimitiveMesh::Box, nullptr, false, true, {{0, 0, -30}}),
      Make(PrimitiveMesh::Box, nullptr, true, true, {{0, 0, -4}, {0, 0, -40}, {0, 0, -12}}),
  };
  const std::vector<app::Batch> moving{
      Make(PrimitiveMesh::Sphere, nullptr, false, true, {{0, 0, -50}, {0, 0, -8}}),
      Make(PrimitiveMesh::Box, nullptr, false, false, {{0, 0, -15}}),
      Make(PrimitiveMesh::Box, &brick, false, true, {{0, 0, -60}}),
  };
  set.Gather({&still, &moving}, view, glm::vec3(0), app::ViewPass::Camera);

  const auto& items = set.items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].mesh, PrimitiveMesh::Sphere);  // nearest solid at 8 m
  EXPECT_EQ(Where(items[0]), (std::vector<glm::vec3>{{0, 0, -8}, {0, 0, -50}}));
  EXPECT_EQ(items[1].mesh, PrimitiveMesh::Box);  // 15 m; casting or not, the camera draws them together
  EXPECT_EQ(Where(items[1]), (std::vector<glm::vec3>{{0, 0, -15}, {0, 0, -30}}));
  EXPECT_EQ(items[2].texture, &brick);
  EXPECT_TRUE(items[3].seeThrough) << "glass comes last though its nearest pane is the nearest thing";
  EXPECT_EQ(Where(items[3]), (std::vector<glm::vec3>{{0, 0, -40}, {0, 0, -12}, {0, 0, -4}}));
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].first, i == 0 ? 0 : items[i - 1].first + items[i - 1].count);
  EXPECT_EQ(set.instances().size(), 8u);
}

TEST_F(VisibleSetTest, TheShadowPassTakesSolidCastersOnlyGroupedByMeshAlone) {
  const std::vector<app::Batch> batches{
      Make(PrimitiveMesh::Box, nullptr, false, true, {{0, 0, -10}}),
      Make(PrimitiveMesh::Box, &brick, false, true, {{0, 0, -20}}),
      Make(PrimitiveMesh::Box, nullptr, false, false, {{0, 0, -5}}),  // a painted line casts nothing
      Make(PrimitiveMesh::Box, nullptr, true, true, {{0, 0, -6}}),    // glass neither
      Make(PrimitiveMesh::Cylinder, nullptr, false, true, {{0, 0, -30}}),
  };
  set.Gather({&batches}, view, glm::vec3(0), app::ViewPass::Shadow);
  ASSERT_EQ(set.items().size(), 2u);
  EXPECT_EQ(set.items()[0].mesh, PrimitiveMesh::Box);
  EXPECT_EQ(set.items()[0].texture, nullptr) << "depth only: the picture does not matter";
  EXPECT_EQ(Where(set.items()[0]), (std::vector<glm::vec3>{{0, 0, -10}, {0, 0, -20}}));
  EXPECT_EQ(set.items()[1].mesh, PrimitiveMesh::Cylinder);
  EXPECT_FALSE(set.items()[1].seeThrough);

  // The same set drawn for the camera afterwards sees every batch apart again.
  set.Gather({&batches}, view, glm::vec3(0), app::ViewPass::Camera);
  EXPECT_EQ(set.items().size(), 4u);  // plain boxes (casting or not), brick, cylinder, glass
  EXPECT_EQ(set.instances().size(), 5u);
}

TEST_F(VisibleSetTest, EachGatherReplacesTheLastAndForgetsWhatIsGone) {
  const std::vector<app::Batch> city{
      Make(PrimitiveMesh::Box, &brick, false, true, {{0, 0, -10}}),
      Make(PrimitiveMesh::Box, nullptr, false, true, {{0, 0, -20}}),
  };
  set.Gather({&city}, view, glm::vec3(0), app::ViewPass::Camera);
  set.Gather({&city}, view, glm::vec3(0), app::ViewPass::Camera);
  EXPECT_EQ(set.items().size(), 2u);
  EXPECT_EQ(set.instances().size(), 2u) << "nothing piles up from the frame before";

  // The eye moved to the far side: the order follows it.
  set.Gather({&city}, view, glm::vec3(0, 0, -30), app::ViewPass::Camera);
  ASSERT_EQ(set.items().size(), 2u);
  EXPECT_EQ(set.items()[0].texture, nullptr);

  const std::vector<app::Batch> empty;
  set.Gather({&empty}, view, glm::vec3(0), app::ViewPass::Camera);
  EXPECT_TRUE(set.items().empty());
  EXPECT_TRUE(set.instances().empty());
}

}  // namespace
