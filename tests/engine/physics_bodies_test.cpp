// Rigid bodies: falling and resting, force modes, drag, centre of mass,
// teleporting through the transform and kinematic moves.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

// With gravity near 9.8 m/s² the first half second covers about 1.2 m, taking the ball from y = 3
// to roughly 1.8, so the first check proves motion before the later ones prove rest.
TEST(PhysicsBodies, DroppedSphereComesToRestOnTheFloor) {
  Engine engine;
  Floor(engine);  // top face at y = 0
  SceneObject& ball = Ball(engine, "Ball", {0, 3, 0}, 0.5f);
  engine.Advance(0.5);
  EXPECT_LT(ball.transform().position().y, 2.0f) << "it falls";
  engine.Advance(3.0);
  // At rest the centre sits one radius, 0.5, above the floor's top face.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(ball.GetComponent<RigidBody>()->velocity()), 0.0f, 0.05f);
}

struct ForceCase {
  ForceMode mode;
  // For the four modes in order this works out at 0.1, 0.2, 5 and 10: mass divides only Force and
  // Impulse, and the step length scales only Force and Acceleration.
  float expectedSpeed;  // after one 0.02 s step, 10 units on a 2 kg body
};

TEST(PhysicsBodies, ForceModesChangeVelocityAsDocumentedAndLastOneStep) {
  const ForceCase cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const ForceCase& c : cases) {
    // A new engine for each mode keeps speed from one case out of the next.
    Engine engine;
    SceneObject& o = Ball(engine, "Ball", {0, 10, 0}, 0.5f, 2.0f);
    auto& rb = *o.GetComponent<RigidBody>();
    rb.useGravity = false;
    rb.AddForce({10, 0, 0}, c.mode);
    engine.Step(0.02);
    EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    // No force is added before this second step, so a Force that lingered would show as 0.2
    // instead of 0.1.
    engine.Step(0.02);
    EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-3f) << "applied once: " << static_cast<int>(c.mode);
  }
}

TEST(PhysicsBodies, DragSlowsByTheRateFormula) {
  Engine engine;
  SceneObject& o = Ball(engine, "Ball", {0, 10, 0});
  auto& rb = *o.GetComponent<RigidBody>();
  rb.useGravity = false;
  rb.linearDamping = 0.5f;
  rb.SetVelocity({10, 0, 0});
  for (int i = 0; i < 50; ++i) engine.Step(0.02);
  // Each step divides the speed by 1.01, leaving about 6.080 after 50 steps. Smooth exponential
  // decay would give about 6.065, which the tolerance is tight enough to reject.
  EXPECT_NEAR(rb.velocity().x, 10.0f / std::pow(1.0f + 0.5f * 0.02f, 50.0f), 1e-3f);
}

TEST(PhysicsBodies, CentreOfMassIsThePartsCentroidAndTheObjectKeepsItsPose) {
  Engine engine;
  SceneObject& root = engine.CreateObject("Cart");
  root.transform().localPosition = {5, 10, 0};
  auto& rb = root.AddComponent<RigidBody>();
  rb.useGravity = false;
  // A 1 m³ box at z = 0 and a 3 m³ box at z = 4: the centroid is at z = 3.
  root.AddComponent<BoxCollider>();
  SceneObject& tail = engine.CreateObject("Tail", &root);
  tail.transform().localPosition = {0, 0, 4};
  tail.AddComponent<BoxCollider>().size = {1, 1, 3};
  engine.Step(0.02);
  // Parts weigh in by volume: (1 * 0 + 3 * 4) / 4 = 3 along z.
  EXPECT_NEAR(glm::distance(rb.WorldCenterOfMass(), glm::vec3(5, 10, 3)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(root.transform().position(), glm::vec3(5, 10, 0)), 0.0f, 1e-4f);

  // Spinning turns the object about the centre of mass, not about its origin.
  rb.SetAngularVelocity({0, 1, 0});
  // Twenty steps at 1 rad/s turn the body about 0.4 rad. The origin, 3 m from the centre of mass,
  // swings some 1.2 m, well over the 0.5 checked below.
  for (int i = 0; i < 20; ++i) engine.Step(0.02);
  EXPECT_NEAR(glm::distance(rb.WorldCenterOfMass(), glm::vec3(5, 10, 3)), 0.0f, 1e-3f);
  EXPECT_GT(glm::distance(root.transform().position(), glm::vec3(5, 10, 0)), 0.5f);
}

TEST(PhysicsBodies, SettingTheTransformTeleportsAndKeepsVelocity) {
  Engine engine;
  SceneObject& o = Ball(engine, "Ball", {0, 10, 0});
  auto& rb = *o.GetComponent<RigidBody>();
  rb.useGravity = false;
  rb.SetVelocity({2, 0, 0});
  engine.Advance(0.2);
  o.transform().SetPositionAndRotation({50, 20, -5}, EulerToQuat({0, 90, 0}));
  engine.Step(0.02);
  // One step at the kept 2 m/s adds 0.04 to x = 50. The quarter turn leaves the velocity along
  // world X.
  EXPECT_NEAR(glm::distance(o.transform().position(), glm::vec3(50.04f, 20, -5)), 0.0f, 1e-3f);
  EXPECT_NEAR(o.transform().eulerAngles().y, 90.0f, 0.01f);
  EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);

  // A game-set velocity after the teleport wins.
  o.transform().SetPosition({0, 20, 0});
  rb.SetVelocity({0, 0, 0});
  // Had the old 2 m/s survived, this step would carry the ball to x = 0.04.
  engine.Step(0.02);
  EXPECT_NEAR(glm::distance(o.transform().position(), glm::vec3(0, 20, 0)), 0.0f, 1e-4f);
}

TEST(PhysicsBodies, KinematicBodyFollowsMovePositionAndPushesWhatItMeets) {
  Engine engine;
  Floor(engine);
  SceneObject& ball = Ball(engine, "Ball", {3, 0.5f, 0});
  SceneObject& pusher = engine.CreateObject("Pusher");
  pusher.transform().localPosition = {0, 0.75f, 0};
  pusher.AddComponent<BoxCollider>().size = {1, 1.5f, 3};
  auto& kin = pusher.AddComponent<RigidBody>();
  kin.isKinematic = true;
  for (int i = 1; i <= 100; ++i) {  // 2 m/s along +X for 2 s
    // The target is set anew before every step, 0.04 m further each time, ending at x = 4.
    kin.MovePosition({0.04f * static_cast<float>(i), 0.75f, 0});
    engine.Step(0.02);
  }
  EXPECT_NEAR(pusher.transform().position().x, 4.0f, 1e-3f);
  EXPECT_NEAR(pusher.transform().position().y, 0.75f, 1e-4f) << "gravity does not move it";
  // The pusher's front face ends at x = 4.5, so a ball it had passed through would still be near
  // its start at 3.
  EXPECT_GT(ball.transform().position().x, 4.4f) << "the ball was pushed ahead of it";
}

}  // namespace
