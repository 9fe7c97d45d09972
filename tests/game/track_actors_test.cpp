// The test track's own vehicles in small fixtures on the virtual clock: the
// motorbike's torque, steering and brake rules from the keys and the pad, and
// the lapping car's rays (a way round an obstacle, the brake when every way is
// shut and its release once a ray is clear, straight at the checkpoint on a
// clear road) and its course.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/MotorBike.h"
#include "content/TestCar.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Log.h"
#include "game/driving/PedalKeys.h"
#include "game/traffic/LapCourse.h"
#include "game/traffic/MotorBikeController.h"
#include "game/traffic/NPCCarDriver.h"

namespace {

using game::MotorBikeController;
using game::NPCCarDriver;

constexpr double kStep = 0.02;

// Flat ground and helpers shared by both vehicles. The ground's top is at y = 0 and reaches 300 to
// each side, enough for the driving done here.
class TrackActors : public ::testing::Test {
 protected:
  TrackActors() {
    engine.log().SetConsole(false);
    engine::SceneObject& g = engine.CreateObject("ground");
    g.transform().localPosition = {0, -0.5f, 0};
    g.AddComponent<engine::BoxCollider>().size = {600, 1, 600};
  }
  void Run(double seconds) {
    for (int i = 0; i * kStep < seconds; ++i) engine.Step(kStep);
  }
  // The position is the middle of the box and the size its full extent, so something 1.6 high
  // needs y = 0.8 to stand on the road.
  engine::SceneObject& Post(const std::string& name, glm::vec3 at, glm::vec3 size) {
    engine::SceneObject& o = engine.CreateObject(name);
    o.transform().localPosition = at;
    o.AddComponent<engine::BoxCollider>().size = size;
    return o;
  }
  // A bare transform without a collider, so a car can steer for it while its rays pass straight
  // through.
  engine::Transform& Point(const std::string& name, glm::vec3 at) {
    engine::SceneObject& o = engine.CreateObject(name);
    o.transform().localPosition = at;
    return o.transform();
  }

  engine::Engine engine;
};

// --- The motorbike ----------------------------------------------------------------------------

class MotorBike : public TrackActors {
 protected:
  MotorBike() : bikeObject(content::BuildMotorBike(engine, {0, 0.05f, 0})), bike(*bikeObject.GetComponent<MotorBikeController>()) {
    Run(0.5);  // settled on its wheels
  }
  // Must stay declared before bike: members are set up in this order, and bike is looked up on
  // this object.
  engine::SceneObject& bikeObject;
  MotorBikeController& bike;
};

TEST_F(MotorBike, KeysAndPadSetTheRearTorqueTheSteerAndTheBrakes) {
  struct Case {
    const char* what;
    std::vector<engine::Key> keys;
    float padBrake;
    float rearTorque, steer, brake;
    // Last and with defaults, so the rows that don't use the stick can leave them out.
    float padVertical = 0, padHorizontal = 0;
  };
  // Drive and steering follow the axis: 0.5 * 2000 = 1000 and -0.25 * 10 = -2.5. The brake
  // doesn't: a trigger at 0.8 gives the full 3000 and one at 0.1 gives nothing.
  const Case cases[] = {
      {"nothing held", {}, 0, 0, 0, 0},
      {"W drives the rear wheel", {engine::Key::W}, 0, 2000, 0, 0},
      {"S drives it backwards", {engine::Key::S}, 0, -2000, 0, 0},
      {"D steers right", {engine::Key::D}, 0, 0, 10, 0},
      {"Left steers left", {engine::Key::Left}, 0, 0, -10, 0},
      {"Space brakes both wheels and the drive stays", {engine::Key::Space, engine::Key::Up}, 0, 2000, 0, 3000},
      {"the pad's brake trigger brakes too", {}, 0.8f, 0, 0, 3000},
      {"a trigger barely touched does not", {}, 0.1f, 0, 0, 0},
      {"a pad's half trigger and stick drive and steer in proportion", {}, 0, 1000, -2.5f, 0, 0.5f, -0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (engine::Key k : c.keys) engine.input().QueueKey(k, true);
    engine.input().SetPadAxis(game::PedalKeys::kBrakeAxis, c.padBrake);
    engine.input().SetPadAxis("Vertical", c.padVertical);
    engine.input().SetPadAxis("Horizontal", c.padHorizontal);
    // Speed gained in earlier rows is taken away, because the drive is cut at top speed and the
    // expected torque would then be missing.
    bikeObject.GetComponent<engine::RigidBody>()->SetVelocity({0, 0, 0});
    Run(0.6);  // the keyboard axes ease to full in a third of a second
    EXPECT_FLOAT_EQ(bike.rearWheel->motorTorque, c.rearTorque);
    EXPECT_FLOAT_EQ(bike.frontWheel->motorTorque, 0) << "only the rear wheel drives";
    EXPECT_FLOAT_EQ(bike.frontWheel->steerAngle, c.steer);
    EXPECT_FLOAT_EQ(bike.rearWheel->steerAngle, 0);
    EXPECT_FLOAT_EQ(bike.frontWheel->brakeTorque, c.brake);
    EXPECT_FLOAT_EQ(bike.rearWheel->brakeTorque, c.brake);
    for (engine::Key k : c.keys) engine.input().QueueKey(k, false);
    engine.input().SetPadAxis(game::PedalKeys::kBrakeAxis, 0);
    engine.input().SetPadAxis("Vertical", 0);
    engine.input().SetPadAxis("Horizontal", 0);
    // Gives the released axes time to ease back to zero, or the next row would start with some
    // drive or steering left over.
    Run(0.6);
  }
}

TEST_F(MotorBike, NoDriveAtTheTopSpeedAndDriveAgainBelowIt) {
  engine.input().QueueKey(engine::Key::W, true);
  // Lets the key's axis reach full first. From then on only the speed decides between no torque
  // and the whole of it.
  Run(0.5);
  auto& body = *bikeObject.GetComponent<engine::RigidBody>();
  // Set directly rather than reached by driving, so one step is enough to see the rule at work on
  // either side of the limit.
  body.SetVelocity({0, 0, bike.maxSpeed + 1});
  engine.Step(kStep);
  EXPECT_FLOAT_EQ(bike.rearWheel->motorTorque, 0);
  body.SetVelocity({0, 0, bike.maxSpeed - 5});
  engine.Step(kStep);
  EXPECT_FLOAT_EQ(bike.rearWheel->motorTorque, bike.acceleration);
}

TEST_F(MotorBike, ItsEngineRunsFromTheStartAndItsNoteClimbsWithSpeed) {
  const auto& engineLoop = *bikeObject.GetComponent<engine::AudioSource>();
  EXPECT_TRUE(engineLoop.isPlaying());
  // Taken before any key is pressed, as the note to compare with after two seconds of full drive.
  const float idle = engineLoop.pitch();
  engine.input().QueueKey(engine::Key::W, true);
  Run(2);
  EXPECT_GT(engineLoop.pitch(), idle + 1);
}

TEST_F(MotorBike, StaysUprightThroughFullLockTurnsAndAStopAgainstAWall) {
  // The wall is 1 thick, so its near face is at z = 59.5, and it reaches 100 to each side so the
  // bike can't go round it.
  Post("wall", {0, 1, 60}, {200, 2, 1});
  engine.input().QueueKey(engine::Key::W, true);
  Run(1.5);
  engine.input().QueueKey(engine::Key::D, true);
  Run(3);
  engine.input().QueueKey(engine::Key::D, false);
  engine.input().QueueKey(engine::Key::A, true);
  Run(3);
  engine.input().QueueKey(engine::Key::A, false);
  // Head for the wall and hit it.
  bikeObject.transform().SetPositionAndRotation({0, 0.05f, 20}, glm::quat(1, 0, 0, 0));
  // The bike loses the speed of its turns, but W is still held, so it speeds up over the 40 m to
  // the wall under its own power.
  bikeObject.GetComponent<engine::RigidBody>()->SetVelocity({0, 0, 0});
  Run(4);
  // The bike's own up direction in world terms. Its y is the cosine of the tilt, so 0.999 allows a
  // lean of about 2.5 degrees in any direction.
  const glm::vec3 up = bikeObject.transform().rotation() * glm::vec3(0, 1, 0);
  EXPECT_GT(up.y, 0.999f) << "neither rolled nor pitched";
  EXPECT_LT(bikeObject.transform().position().z, 60) << "stopped by the wall, not through it";
  EXPECT_TRUE(bike.frontWheel->isGrounded() && bike.rearWheel->isGrounded());
}

// --- The lapping car ------------------------------------------------------------------------------

class LappingCar : public TrackActors {
 protected:
  // The checkpoint starts 200 m straight ahead, so the car has no reason to turn while it settles.
  // The members are set up in declaration order, and car is looked up on carObject.
  LappingCar()
      : carObject(content::BuildTestCar(engine, {0, 0.05f, 0}, 0, {}, 0)),
        car(*carObject.GetComponent<NPCCarDriver>()),
        checkpoint(Point("checkpoint", {0, 0, 200})) {
    car.nextCheckpoint = &checkpoint;
    Run(0.5);
  }
  std::vector<engine::PhysicsWheel*> Wheels() const {
    return {car.frontLeftCollider, car.frontRightCollider, car.rearLeftCollider, car.rearRightCollider};
  }
  // Checks all four wheels, since the brake acts on every one while only the rear pair drives.
  void ExpectBrakes(float torque) {
    for (engine::PhysicsWheel* w : Wheels()) EXPECT_FLOAT_EQ(w->brakeTorque, torque);
  }

  engine::SceneObject& carObject;
  NPCCarDriver& car;
  engine::Transform& checkpoint;
};

TEST_F(LappingCar, ObstaclesAheadTurnItToTheClearSideOrStopIt) {
  // Ray origins: centre rays at -0.35, 0 and 0.35 m across, side rays at -0.85 and 0.85 m.
  struct Case {
    const char* what;
    float x, width;  // the obstacle 6 m ahead
    bool braking;
    float steer;
  };
  // A block at 0.5 with width 1 covers x from 0 to 1, in front of the origins at 0.35 and 0.85,
  // and leaves the left ones open. The post covers only -0.15 to 0.15, so both sides are open and
  // right is preferred. The wall covers -2 to 2 and shuts every ray.
  const Case cases[] = {
      {"a post in the middle: right is clear", 0, 0.3f, false, NPCCarDriver::kSwerveAngle},
      {"a block over the middle and the right: swerve left", 0.5f, 1.0f, false, -NPCCarDriver::kSwerveAngle},
      {"a block over the middle and the left: right is still clear", -0.5f, 1.0f, false, NPCCarDriver::kSwerveAngle},
      {"a wall across: every ray blocked", 0, 4, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    carObject.transform().SetPositionAndRotation({0, 0.05f, 0}, glm::quat(1, 0, 0, 0));
    auto& body = *carObject.GetComponent<engine::RigidBody>();
    // Each row starts from rest and with straight wheels, so the steering found after one step
    // comes from this row's obstacle alone.
    body.SetVelocity({0, 0, 0});
    body.SetAngularVelocity({0, 0, 0});
    car.steerAngle = 0;
    // 0.4 deep around z = 8.4, so the near face is at 8.2, and half the height of 1.6 above the
    // road, so it stands on it.
    engine::SceneObject& block = Post("block", {c.x, 0.8f, 8.4f}, {c.width, 1.6f, 0.4f});
    engine.Step(kStep);
    EXPECT_TRUE(car.avoidingObstacle);
    EXPECT_EQ(car.braking(), c.braking);
    EXPECT_FLOAT_EQ(car.steerAngle, c.steer);
    EXPECT_FLOAT_EQ(car.frontLeftCollider->steerAngle, c.steer);
    EXPECT_FLOAT_EQ(car.frontRightCollider->steerAngle, c.steer);
    ExpectBrakes(c.braking ? car.brakeForce : 0);
    EXPECT_FLOAT_EQ(car.rearLeftCollider->motorTorque, car.acceleration) << "the drive stays on, braking or not";
    // Switching the block off takes it out of the rays' way before the next step, which must then
    // both end the avoiding and let the brake go.
    block.SetActive(false);
    engine.Step(kStep);
    EXPECT_FALSE(car.avoidingObstacle);
    ExpectBrakes(0);  // clear again: the brake is let go
    engine.Destroy(block);
  }
}

TEST_F(LappingCar, ABrakedCarDrivesOnOnceTheWallGoes) {
  // Six metres wide, from -3 to 3, so no ray finds a way past. The car drives up to it and brakes
  // by itself, which the row tests above don't show.
  engine::SceneObject& wall = Post("wall", {0, 0.8f, 12}, {6, 1.6f, 0.4f});
  Run(3);
  EXPECT_TRUE(car.braking());
  // Kept so the last check measures only the distance covered after the wall has gone.
  const float stoppedAt = carObject.transform().position().z;
  EXPECT_LT(stoppedAt, 12) << "stopped short of the wall";
  wall.SetActive(false);
  Run(3);
  EXPECT_FALSE(car.braking());
  EXPECT_GT(carObject.transform().position().z, stoppedAt + 5) << "moving again";
}

TEST_F(LappingCar, OnAClearRoadItSteersStraightAtItsCheckpointWithFullDrive) {
  struct Case {
    glm::vec3 at;
    float steer;  // the angle from the car's nose, degrees
  };
  // The angle is atan2(x, z) from a car at the origin facing +Z: (50, 50) gives 45 and (-30, 30)
  // gives -45. Right is positive.
  const Case cases[] = {{{0, 0, 200}, 0}, {{50, 0, 50}, 45}, {{-30, 0, 30}, -45}, {{40, 0, 0}, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steer);
    // Put back for each row, because the step drives the car and the expected angles hold only
    // from the origin with the nose along +Z.
    carObject.transform().SetPositionAndRotation({0, 0.05f, 0}, glm::quat(1, 0, 0, 0));
    checkpoint.SetPosition(c.at);
    engine.Step(kStep);
    EXPECT_FALSE(car.avoidingObstacle);
    EXPECT_NEAR(car.steerAngle, c.steer, 0.5f);
    ExpectBrakes(0);
    EXPECT_FLOAT_EQ(car.rearLeftCollider->motorTorque, car.acceleration);
    EXPECT_FLOAT_EQ(car.rearRightCollider->motorTorque, car.acceleration);
    EXPECT_FLOAT_EQ(car.frontLeftCollider->motorTorque, 0) << "rear-wheel drive";
  }
  // Far faster than it would ever go: still full drive, there is no limit.
  checkpoint.SetPosition({0, 0, 400});
  carObject.GetComponent<engine::RigidBody>()->SetVelocity({0, 0, 60});
  engine.Step(kStep);
  EXPECT_FLOAT_EQ(car.rearLeftCollider->motorTorque, car.acceleration);
}

TEST_F(LappingCar, ACheckpointBehindTurnsTheWheelsToTheirLockNotBackwards) {
  // One metre to the left settles the sign: atan2(-1, -50) is about -179 degrees. Exactly behind,
  // the angle could come out as a half turn either way.
  checkpoint.SetPosition({-1, 0, -50});
  engine.Step(kStep);
  EXPECT_LT(car.steerAngle, -170) << "the angle itself is kept";
  // Only the angle given to the wheels is held to maxWheelAngle, so the car turns as tightly as it
  // can to the left until the checkpoint is in front of it.
  EXPECT_FLOAT_EQ(car.frontLeftCollider->steerAngle, -car.maxWheelAngle);
  EXPECT_FLOAT_EQ(car.frontRightCollider->steerAngle, -car.maxWheelAngle);
}

TEST_F(LappingCar, ACourseLeadsItRoundAndCountsItsLaps) {
  // A square of 60 m sides, driven clockwise from its south-west corner.
  std::vector<engine::Transform*> course;
  // Listed as the end of each side, so a side starts at the corner before it: side 0 takes (0 + 3)
  // % 4 = 3 and runs from (0, 0, 0) to (0, 0, 60).
  const glm::vec3 corners[] = {{0, 0, 60}, {60, 0, 60}, {60, 0, 0}, {0, 0, 0}};
  for (int side = 0; side < 4; ++side)
    for (int i = 1; i <= 4; ++i) {
      const glm::vec3 from = corners[(side + 3) % 4], to = corners[side];
      // Four points a side, 15 m apart, with the last on the corner. Side 1 with i = 2 gives (30,
      // 0, 60), and the sixteenth closes the square at the start.
      course.push_back(&Point("cp" + std::to_string(side * 4 + i), from + (to - from) * (static_cast<float>(i) / 4.0f)));
    }
  auto& lap = carObject.AddComponent<game::LapCourse>();
  lap.driver = &car;
  lap.checkpoints = course;
  Run(0.1);
  // The course has replaced the far checkpoint set by the fixture, so from here on the lap order
  // decides where the car goes.
  EXPECT_EQ(car.nextCheckpoint, course[0]);
  float farthest = 0;
  // At most 90 seconds of 50 steps each, so a car that loses its way fails the lap check instead
  // of running for ever.
  for (int i = 0; i < 90 * 50 && lap.laps < 2; ++i) {
    engine.Step(kStep);
    const glm::vec3 p = carObject.transform().position();
    // The distance outside the square on its worst side: x = -3 gives 3 and x = 65 gives 5.
    // Inside, all four values are negative and the result stays as it was.
    farthest = std::max({farthest, -p.x, p.x - 60, -p.z, p.z - 60});
  }
  EXPECT_EQ(lap.laps, 2);
  // The index is back at the first checkpoint when the lap count goes up, and the loop stops right
  // there.
  EXPECT_EQ(lap.current, 0);
  EXPECT_LT(farthest, 20) << "kept near the square";
}

}  // namespace
