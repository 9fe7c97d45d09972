// Wheeled bodies: suspension at rest and in the air, drive, brakes with the
// torque-to-force conversion, free rolling and the sense of steering.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "physics_fixture.h"

using namespace physics_test;

namespace {

struct VehicleTest : ::testing::Test {
  Engine engine;
  BusParts bus;
  void SetUp() override {
    Floor(engine, {0, -0.5f, 0}, {2000, 1, 2000});
    bus = Bus(engine, {0, 0.2f, 0});
    engine.Advance(2.0);  // settle on the springs
  }
  void Drive(float rearTorque) {
    for (int i = 2; i < 4; ++i) bus.wheels[static_cast<size_t>(i)]->motorTorque = rearTorque;
  }
  void Brake(float torque) {
    for (PhysicsWheel* w : bus.wheels) w->brakeTorque = torque;
  }
  float Heading() const {
    const glm::vec3 f = bus.root->transform().forward();
    return std::atan2(f.x, f.z);  // radians, growing clockwise seen from above
  }
};

TEST_F(VehicleTest, RestsOnItsSpringsAndTheWheelPoseFollowsTheSuspension) {
  // 12 t on four 300 kN/m springs: 0.098 m of the 0.3 m travel at rest.
  for (PhysicsWheel* w : bus.wheels) {
    EXPECT_TRUE(w->isGrounded());
    EXPECT_NEAR(w->compression() * 0.3f, 12000 * 9.81f / 4 / 300000, 0.02f);
    glm::vec3 p;
    glm::quat q;
    w->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.5f, 0.02f) << "wheel centre one radius above the floor";
    const float drop = glm::dot(w->transform().position() - p, bus.root->transform().up());
    EXPECT_NEAR(drop, 0.3f * (1 - w->compression()), 0.01f);
  }
  EXPECT_LT(glm::length(bus.body->velocity()), 0.05f);
  EXPECT_GT(bus.shell->GetComponent<BoxCollider>()->bounds().min.y, 0.1f) << "the shell clears the floor";

  // Lifted clear of the floor the wheels hang at full travel.
  bus.root->transform().SetPosition({0, 10, 0});
  engine.Step(0.02);
  for (PhysicsWheel* w : bus.wheels) {
    EXPECT_FALSE(w->isGrounded());
    glm::vec3 p;
    glm::quat q;
    w->GetWorldPose(p, q);
    EXPECT_NEAR(w->transform().position().y - p.y, 0.3f, 0.01f);
  }
}

TEST_F(VehicleTest, MotorTorqueDrivesForwardAndSpinsTheWheels) {
  Drive(4000);  // 2 x 4000 N·m / 0.5 m = 16 kN on 12 t: about 1.3 m/s²
  glm::quat before;
  glm::vec3 p;
  bus.wheels[2]->GetWorldPose(p, before);
  engine.Advance(5.0);
  const float v = ForwardSpeed(*bus.body);
  EXPECT_NEAR(v, 5 * (16000.0f / 12000 - 0.012f * 9.81f), 1.0f);
  EXPECT_GT(bus.root->transform().position().z, 10.0f);
  EXPECT_NEAR(std::fabs(bus.root->transform().position().x), 0.0f, 0.2f) << "straight ahead";
  // Rolling without slip: rpm = v / (2 pi r) * 60.
  EXPECT_NEAR(bus.wheels[0]->rpm(), v / (2 * 3.14159f * 0.5f) * 60, 5.0f);
  glm::quat after;
  bus.wheels[2]->GetWorldPose(p, after);
  EXPECT_GT(std::fabs(glm::dot(before, after)), 0.0f);
  EXPECT_LT(std::fabs(glm::dot(before, after)), 0.9999f) << "the wheel pose turns as it rolls";

  Drive(-4000);
  engine.Advance(8.0);
  EXPECT_LT(ForwardSpeed(*bus.body), -1.0f) << "negative torque drives backwards";
}

TEST_F(VehicleTest, BrakeTorqueStopsAtTorqueOverRadiusPerWheel) {
  bus.body->SetVelocity({0, 0, 14});
  Brake(8000);  // 4 x 8000 / 0.5 = 64 kN on 12 t: 5.3 m/s²
  engine.Advance(1.0);
  const float decel = 14.0f - ForwardSpeed(*bus.body);
  EXPECT_NEAR(decel, 64000.0f / 12000.0f, 0.2f * 64000.0f / 12000.0f);
  engine.Advance(3.0);
  EXPECT_NEAR(ForwardSpeed(*bus.body), 0.0f, 0.05f) << "held at rest, not pushed backwards";

  // A brake weaker than the motor leaves the difference driving.
  Brake(1000);
  Drive(4000);
  engine.Advance(2.0);
  EXPECT_GT(ForwardSpeed(*bus.body), 0.5f);
}

TEST_F(VehicleTest, FreeWheelsRollWithOnlyRollingResistance) {
  bus.body->SetVelocity({0, 0, 14});
  engine.Advance(2.0);
  const float lost = 14.0f - ForwardSpeed(*bus.body);
  EXPECT_GT(lost, 0.05f);
  EXPECT_LT(lost, 0.5f);
}

TEST_F(VehicleTest, AParkedBodySleepsAndWakesForDriveOrSteering) {
  engine.Advance(5.0);
  ASSERT_TRUE(bus.body->IsSleeping());
  const float y = bus.root->transform().position().y;
  engine.Advance(1.0);
  EXPECT_EQ(bus.root->transform().position().y, y) << "asleep on its springs, not sinking";
  bus.wheels[0]->steerAngle = 10;
  engine.Step(0.02);
  EXPECT_FALSE(bus.body->IsSleeping());
  engine.Advance(5.0);
  ASSERT_TRUE(bus.body->IsSleeping());
  Drive(3000);
  engine.Advance(1.0);
  EXPECT_GT(ForwardSpeed(*bus.body), 0.5f);
}

TEST_F(VehicleTest, PositiveSteerAngleTurnsRight) {
  struct Case {
    float steer;
    float headingSign;
  };
  for (const Case c : {Case{20, 1}, Case{-20, -1}, Case{0, 0}}) {
    bus.root->transform().SetPositionAndRotation({0, 0.2f, 0}, glm::quat(1, 0, 0, 0));
    bus.body->SetVelocity({0, 0, 5});
    bus.body->SetAngularVelocity({0, 0, 0});
    bus.wheels[0]->steerAngle = bus.wheels[1]->steerAngle = c.steer;
    Drive(2000);
    engine.Advance(3.0);
    if (c.headingSign == 0)
      EXPECT_NEAR(Heading(), 0.0f, 0.02f);
    else
      EXPECT_GT(Heading() * c.headingSign, 0.3f) << c.steer;
    EXPECT_GT(ForwardSpeed(*bus.body), 3.0f);
  }
}

}  // namespace

namespace {

// The wheels stand on every kind of ground the same way: a batched box, a box turned
// into a slope, a lone box on a body, and a triangle mesh.
TEST(VehicleGround, WheelsRestOneRadiusAboveEveryKindOfGround) {
  struct Case {
    const char* what;
    float slopeDegrees;
    bool mesh;
    bool onABody;
  };
  const Case cases[] = {
      {"flat box", 0, false, false},
      {"sloped box", 8, false, false},
      {"mesh", 0, true, false},
      {"box on a heavy kinematic body", 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    SceneObject& ground = engine.CreateObject("Ground");
    ground.transform().SetEulerAngles({c.slopeDegrees, 0, 0});
    if (c.mesh) {
      auto& mesh = ground.AddComponent<MeshCollider>();
      mesh.vertices = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
      mesh.indices = {0, 2, 1, 0, 3, 2};
    } else {
      SceneObject& slab = engine.CreateObject("Slab", &ground);
      slab.transform().localPosition = {0, -0.5f, 0};
      slab.AddComponent<BoxCollider>().size = {100, 1, 100};
    }
    if (c.onABody) ground.AddComponent<RigidBody>().isKinematic = true;
    BusParts bus = Bus(engine, {0, 0.4f, 0});
    bus.root->transform().SetEulerAngles({c.slopeDegrees, 0, 0});
    for (PhysicsWheel* w : bus.wheels) w->brakeTorque = 40000;  // parked, so it holds on the slope
    engine.Advance(2.0);
    const glm::vec3 up = ground.transform().up();
    for (PhysicsWheel* w : bus.wheels) {
      EXPECT_TRUE(w->isGrounded());
      glm::vec3 p;
      glm::quat q;
      w->GetWorldPose(p, q);
      EXPECT_NEAR(glm::dot(p, up), 0.5f, 0.03f) << "wheel centre one radius off the surface";
    }
    EXPECT_LT(glm::length(bus.body->velocity()), 0.1f);
  }
}

}  // namespace
