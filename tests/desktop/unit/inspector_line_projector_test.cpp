// Putting world segments on the screen through a camera: the view's axes and
// viewport, clipping at the near plane and the view's sides, and which camera
// the inspector draws through.
#include <gtest/gtest.h>

#include "app/desktop/inspector/LineProjector.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace {

using app::ProjectSegment;
using app::ScreenView;

constexpr glm::vec2 kScreen{200, 100};

struct LineProjectorTest : ::testing::Test {
  engine::Engine engine;
  engine::Camera& camera = engine.CreateObject("Eye").AddComponent<engine::Camera>();

  ScreenView View() {
    ScreenView view;
    EXPECT_TRUE(app::ViewOfCamera(camera, kScreen, view));
    return view;
  }
  // Where one world point lands, through a segment to itself.
  static glm::vec2 Point(const ScreenView& view, glm::vec3 p) {
    glm::vec2 a{-1}, b{-1};
    EXPECT_TRUE(ProjectSegment(view, p, p, a, b));
    return a;
  }
};

TEST_F(LineProjectorTest, TheViewHasXRightYUpAndLooksDownPlusZ) {
  camera.fieldOfView = 90;
  const ScreenView view = View();
  EXPECT_NEAR(glm::distance(Point(view, {0, 0, 10}), glm::vec2(100, 50)), 0.0f, 1e-3f);
  // At 90 degrees up and down, a point as far up as it is ahead sits on the top edge.
  EXPECT_NEAR(Point(view, {0, 9.99f, 10}).y, 0.0f, 0.1f);
  const glm::vec2 right = Point(view, {5, 0, 10});
  EXPECT_GT(right.x, 100.0f);
  EXPECT_NEAR(right.y, 50.0f, 1e-3f);
  EXPECT_LT(Point(view, {0, 3, 10}).y, 50.0f);

  // Turned to face +X, the world's -Z is on the right.
  camera.transform().SetEulerAngles({0, 90, 0});
  camera.transform().localPosition = {2, 0, 0};
  const ScreenView turned = View();
  EXPECT_NEAR(glm::distance(Point(turned, {12, 0, 0}), glm::vec2(100, 50)), 0.0f, 1e-3f);
  EXPECT_GT(Point(turned, {12, 0, -3}).x, 100.0f);
  EXPECT_NEAR(glm::distance(turned.eye, glm::vec3(2, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(LineProjectorTest, ViewportPlacesTheViewOnTheWindowFromTheTopLeft) {
  camera.viewport = {0.5f, 0.0f, 0.5f, 0.5f};  // the top right quarter
  const ScreenView view = View();
  EXPECT_EQ(view.origin, glm::vec2(100, 0));
  EXPECT_EQ(view.size, glm::vec2(100, 50));
  EXPECT_NEAR(glm::distance(Point(view, {0, 0, 10}), glm::vec2(150, 25)), 0.0f, 1e-3f);

  camera.viewport = {0.2f, 0.3f, 0.0f, 0.5f};
  ScreenView none;
  EXPECT_FALSE(app::ViewOfCamera(camera, kScreen, none));
}

TEST_F(LineProjectorTest, SegmentsAreCutToWhatTheCameraSees) {
  camera.fieldOfView = 90;
  camera.nearClip = 0.5f;
  const ScreenView view = View();
  glm::vec2 a, b;
  // Straight through the camera: the part behind it is cut at the near plane, not mirrored.
  ASSERT_TRUE(ProjectSegment(view, {0, -1, 10}, {0, -1, -10}, a, b));
  EXPECT_NEAR(a.x, 100.0f, 1e-3f);
  EXPECT_GT(a.y, 50.0f);
  EXPECT_NEAR(b.x, 100.0f, 1e-3f);
  EXPECT_NEAR(b.y, 100.0f, 1e-2f) << "cut where it leaves the bottom of the view";
  // Ahead on the right, running back past the camera: it leaves through the right edge and stays there.
  ASSERT_TRUE(ProjectSegment(view, {2, 0, 10}, {2, 0, -10}, a, b));
  EXPECT_GT(a.x, 100.0f);
  EXPECT_NEAR(b.x, 200.0f, 1e-2f);
  EXPECT_NEAR(b.y, 50.0f, 1e-3f);

  EXPECT_FALSE(ProjectSegment(view, {0, 0, -1}, {3, 1, -20}, a, b)) << "wholly behind";
  EXPECT_FALSE(ProjectSegment(view, {0, 0, 0.2f}, {0, 0, 0.4f}, a, b)) << "nearer than the near plane";
  EXPECT_FALSE(ProjectSegment(view, {50, 0, 10}, {50, 5, 20}, a, b)) << "off to the right";
  EXPECT_FALSE(ProjectSegment(view, {0, 0, 2000}, {0, 0, 3000}, a, b)) << "past the far plane";
}

TEST_F(LineProjectorTest, InspectorDrawsThroughTheFirstEnabledScreenCamera) {
  auto add = [&](const char* name, float depth) -> engine::Camera& {
    auto& c = engine.CreateObject(name).AddComponent<engine::Camera>();
    c.depth = depth;
    return c;
  };
  camera.depth = 2;
  add("Mirror", -5).targetTexture = "RearView";
  add("Off", -3).SetEnabled(false);
  add("Hidden", -2).object().SetActive(false);
  engine::Camera& main = add("Main", 0);
  add("SameDepthLater", 0);
  EXPECT_EQ(app::FirstScreenCamera(engine.world()), &main);
  main.SetEnabled(false);
  EXPECT_EQ(app::FirstScreenCamera(engine.world())->object().name(), "SameDepthLater");
}

TEST(InspectorDistanceToSegment, MeasuresToTheNearestPointIncludingTheEnds) {
  EXPECT_FLOAT_EQ(app::DistanceToSegment({0, 3, 5}, {0, 0, 0}, {0, 0, 10}), 3.0f);
  EXPECT_FLOAT_EQ(app::DistanceToSegment({0, 0, -4}, {0, 0, 0}, {0, 0, 10}), 4.0f);
  EXPECT_FLOAT_EQ(app::DistanceToSegment({3, 4, 0}, {0, 0, 0}, {0, 0, 0}), 5.0f);
}

}  // namespace
