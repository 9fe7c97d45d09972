// Keeping the physics world in step with the objects when only some of them
// change: a pooled vehicle taken out and put back again and again, and bodies
// that join above colliders and wheels already in the world or leave them.
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

TEST(PhysicsSync, APooledVehicleDrivesAgainEachTimeItIsTakenOut) {
  Engine engine;
  Floor(engine, {0, -0.5f, 0}, {400, 1, 400});
  SceneObject& wall = TriggerBox(engine, "Wall", {30, 1, 0}, {1, 2, 1});
  wall.GetComponent<BoxCollider>()->isTrigger = false;
  BusParts bus = Bus(engine, {0, 0.2f, 0});
  engine.Advance(1.0);
  for (int round = 0; round < 3; ++round) {
    bus.root->SetActive(false);
    engine.Advance(0.1);
    EXPECT_EQ(engine.physics().bodyCount(), 0u);
    EXPECT_EQ(engine.physics().colliderCount(), 2u) << "the floor and the wall stay";
    for (PhysicsWheel* w : bus.wheels) EXPECT_FALSE(w->inWorld());

    const float x = static_cast<float>(round) * 20 - 20;
    bus.root->transform().SetPosition({x, 0.2f, 0});
    bus.body->SetVelocity({0, 0, 0});
    bus.root->SetActive(true);
    engine.Advance(1.0);
    EXPECT_EQ(engine.physics().bodyCount(), 1u);
    EXPECT_EQ(engine.physics().colliderCount(), 3u);
    for (PhysicsWheel* w : bus.wheels) EXPECT_TRUE(w->inWorld() && w->isGrounded()) << "round " << round;
    // The rear wheels are still the rear ones: driving them moves the bus forward, straight.
    for (size_t i = 2; i < 4; ++i) bus.wheels[i]->motorTorque = 8000;
    engine.Advance(2.0);
    for (size_t i = 2; i < 4; ++i) bus.wheels[i]->motorTorque = 0;
    EXPECT_GT(ForwardSpeed(*bus.body), 1.0f) << "round " << round;
    EXPECT_NEAR(bus.root->transform().position().x, x, 0.05f);
  }
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().Raycast({30, 1, -10}, {0, 0, 1}, 20, hit));
  EXPECT_EQ(&hit.collider->object(), &wall);
}

TEST(PhysicsSync, ABodyTakesOverTheCollidersAndWheelsBelowItAndGivesThemBack) {
  Engine engine;
  Floor(engine);
  // A bus without its body: a fixed shell with wheels that are not part of anything yet.
  BusParts bus = Bus(engine, {0, 0.2f, 0});
  bus.body->SetEnabled(false);
  engine.Advance(0.5);
  EXPECT_EQ(engine.physics().bodyCount(), 0u);
  for (PhysicsWheel* w : bus.wheels) EXPECT_FALSE(w->inWorld());
  const float fixedTop = bus.shell->GetComponent<BoxCollider>()->bounds().max.y;

  bus.body->SetEnabled(true);  // the shell becomes its part and the wheels its vehicle
  engine.Advance(2.0);
  EXPECT_EQ(engine.physics().bodyCount(), 1u);
  for (PhysicsWheel* w : bus.wheels) EXPECT_TRUE(w->inWorld() && w->isGrounded());
  EXPECT_LT(bus.shell->GetComponent<BoxCollider>()->bounds().max.y, fixedTop - 0.1f) << "settled on its springs";

  // A second body on the shell alone takes the shell from the bus's body.
  auto& inner = bus.shell->AddComponent<RigidBody>();
  inner.mass = 100;
  engine.Advance(0.5);
  EXPECT_EQ(engine.physics().bodyCount(), 2u);
  EXPECT_EQ(bus.shell->GetComponent<BoxCollider>()->attachedRigidbody(), &inner);
  inner.SetEnabled(false);  // and gives it back
  bus.body->SetEnabled(false);  // the bus's body leaves: the shell is fixed where it is, wheels out
  engine.Advance(0.5);
  EXPECT_EQ(engine.physics().bodyCount(), 0u);
  for (PhysicsWheel* w : bus.wheels) EXPECT_FALSE(w->inWorld());
  const glm::vec3 shellAt = bus.shell->transform().position();
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().Raycast(shellAt + glm::vec3(0, 10, 0), {0, -1, 0}, 20, hit));
  EXPECT_EQ(&hit.collider->object(), bus.shell);
  engine.Advance(1.0);
  EXPECT_EQ(bus.shell->transform().position(), shellAt) << "fixed colliders do not move";
}

}  // namespace
