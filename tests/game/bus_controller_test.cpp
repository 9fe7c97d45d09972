// The bus on the test track, commanded straight over the hub's channels: drive torque by
// gear, speed limit, sticky brakes and damping, the long bus's second rear axle, crashes
// into tagged objects and the tow service.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "GameFixture.h"
#include "content/scenes/TestTrack.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/render/Material.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Label.h"

namespace game_test {
namespace {

using game::ControllManager;
using game::GearState;

// Tests raise commands on the static channels of ControllManager, run physics steps, and then read
// the wheels, the body, the hub's ride figures and the save. Commands alone do not show on the
// wheels: torque, brake and steering are read after at least one step. A track must be loaded
// before any helper is used.
class BusControllerTest : public TrackFixture {
 protected:
  // `level` is the torque meant for each driven wheel, and `pedal` tells whether the pedal is
  // down; with it up, no torque is passed on.
  void Accelerate(float level, bool pedal) { ControllManager::Acceleration.Raise(level, pedal); }
  void Gear(const char* gear) { ControllManager::GearStatus.Raise(gear); }
  // The bus standing on the track right now, at the height its wheels hold it.
  float RideHeight() { return busObject().transform().position().y; }
  // Reads entry 0 of the saved buses, as SetHealth writes it, so both fit only tests that load the
  // track with its default bus.
  int Health() { return store().mainDataModel.busCustomizationData[0].busHealth; }
  void SetHealth(int h) { store().mainDataModel.busCustomizationData[0].busHealth = h; }
  engine::RecordingHaptics& haptics() { return dynamic_cast<engine::RecordingHaptics&>(engine().haptics()); }
};

TEST_F(BusControllerTest, DriveTorqueAndBrakesFollowTheGearPedalAndSpeed) {
  LoadTrack();
  game::BusController& b = bus();
  const game::BusDataContainer& data = *b.GetBusData;
  // The loop below checks one rear axle only, so a bus with a second one would be tested by half.
  ASSERT_EQ(b.rearLeftWheel2, nullptr) << "the first bus has two axles";
  const float level = 2000, top = data.maxSpeed, brake = data.brakeForce;
  struct Case {
    const char* what;
    const char* gear;
    bool brakedBefore;
    bool pedal;
    glm::vec3 velocity;
    float torque;
    bool braking;
    float damping;
  };
  // Releasing a brake takes the pedal in Drive, Reverse or Neutral; lifting the pedal does not do
  // it. Damping is 0.1 with the pedal down in a driving gear and 0.3 otherwise, and the speed
  // limit cuts the torque without raising the damping. The limit holds in both directions.
  const Case cases[] = {
      {"drive", "Drive", false, true, {0, 0, 0}, level, false, 0.1f},
      {"drive releases an earlier brake", "Drive", true, true, {0, 0, 0}, level, false, 0.1f},
      {"reverse", "Reverse", true, true, {0, 0, 0}, -level * data.reverseMultiplier, false, 0.1f},
      {"parking brakes instead", "Parking", false, true, {0, 0, 0}, 0, true, 0.3f},
      {"neutral releases the brakes", "Neutral", true, true, {0, 0, 0}, 0, false, 0.3f},
      {"pedal up keeps the brake on", "Drive", true, false, {0, 0, 0}, 0, true, 0.3f},
      {"pedal up, not braking", "Drive", false, false, {0, 0, 0}, 0, false, 0.3f},
      {"at the speed limit", "Drive", false, true, {0, 0, top}, 0, false, 0.1f},
      {"past the limit backwards", "Reverse", false, true, {0, 0, -top - 1}, 0, false, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gear("Drive");
    // Cases share one bus, and a brake raised in an earlier one would otherwise carry over.
    Accelerate(level, true);  // clears any brake
    if (c.brakedBefore) ControllManager::Brake.Raise();
    // The gear changes after the brake and before the pedal, so the case shows what the pedal does
    // in that gear to a brake already on.
    Gear(c.gear);
    Accelerate(level, c.pedal);
    // Set last, right before the step, so that the limit is judged at exactly this speed.
    body().SetVelocity(c.velocity);
    Steps(1);
    EXPECT_FLOAT_EQ(b.rearLeftWheel->motorTorque, c.torque);
    EXPECT_FLOAT_EQ(b.rearRightWheel->motorTorque, c.torque);
    EXPECT_EQ(b.frontLeftWheel->motorTorque, 0);
    EXPECT_EQ(b.frontRightWheel->motorTorque, 0);
    EXPECT_EQ(b.isBraking, c.braking);
    EXPECT_EQ(b.rearLeftWheel->brakeTorque, c.braking ? brake : 0);
    EXPECT_EQ(b.rearRightWheel->brakeTorque, c.braking ? brake : 0);
    EXPECT_EQ(b.frontLeftWheel->brakeTorque, 0);
    EXPECT_EQ(b.brakeLights->IsKeywordEnabled("_EMISSION"), c.braking);
    EXPECT_FLOAT_EQ(body().linearDamping, c.damping);
    // The pitch follows the level alone, even in Parking or with the pedal up. A level of a
    // quarter of m_MaxAcc gives 0.25 * 2 + 0.5 = 1.0.
    EXPECT_NEAR(b.engineNoise->pitch(), level / data.m_MaxAcc * 2 + 0.5f, 1e-5);
  }
  // Once below the limit again the torque is back in the next step.
  Gear("Drive");
  Accelerate(level, true);
  body().SetVelocity({0, 0, top});
  Steps(1);
  EXPECT_EQ(b.driveTorque(), 0);
  // The step before gave no torque at the limit, so the bus slowed a little. This step finds it
  // below the limit and drives again.
  Steps(1);
  EXPECT_LT(glm::length(body().velocity()), top);
  EXPECT_FLOAT_EQ(b.driveTorque(), level);
}

// The wheel's reach falls with speed: full lock at a junction, a fraction of it at town speed.
TEST_F(BusControllerTest, FullSteeringTurnsTheWheelsLessTheFasterTheBusGoes) {
  LoadTrack();
  game::BusController& b = bus();
  struct Case {
    float kmh;
    float lowShare, highShare;  // of the catalog's full lock
  };
  const Case cases[] = {{0, 1, 1}, {10, 1, 1}, {20, 0.75f, 0.9f}, {40, 0.3f, 0.4f}, {60, 0.15f, 0.25f}};
  // Above any allowed angle, so the first case passes the check that the angle never grows with
  // speed.
  float last = b.turnSpeed + 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmh);
    // The cases are in km/h but the method takes metres per second: 20 km/h goes in as about 5.56.
    const float angle = b.SteerAngleAt(c.kmh / 3.6f);
    EXPECT_GE(angle, c.lowShare * b.turnSpeed - 1e-3f);
    EXPECT_LE(angle, c.highShare * b.turnSpeed + 1e-3f);
    EXPECT_LE(angle, last);
    EXPECT_FLOAT_EQ(b.SteerAngleAt(-c.kmh / 3.6f), angle) << "the same in reverse";
    last = angle;
  }
  // What the wheels get: the input times the reach at the bus's speed.
  body().SetVelocity({0, 0, 40 / 3.6f});
  ControllManager::SteeringInput.Raise(-0.5f);
  Steps(1);
  // The expected angle uses the speed after the step, which may differ slightly from the one the
  // steering saw, hence the tolerance.
  EXPECT_NEAR(b.frontLeftWheel->steerAngle, -0.5f * b.SteerAngleAt(glm::length(body().velocity())), 0.2f);
  // At 40 km/h the reach is 0.3 to 0.4 of full lock, so half input gives 0.15 to 0.2 of it, below
  // this bound.
  EXPECT_LT(std::fabs(b.frontLeftWheel->steerAngle), 0.25f * b.turnSpeed);
}

TEST_F(BusControllerTest, UnknownGearNamesLeaveTheGear) {
  LoadTrack();
  EXPECT_EQ(bus().gearState, GearState::Drive) << "the first frame puts it in drive";
  // Not the starting gear, so a name that wrongly fell back to Drive would show.
  Gear("Reverse");
  // Names must match exactly: lower case, an empty name and a trailing space are each ignored.
  for (const char* name : {"reverse", "Sport", "", "Drive "}) {
    SCOPED_TRACE(name);
    Gear(name);
    EXPECT_EQ(bus().gearState, GearState::Reverse);
  }
}

TEST_F(BusControllerTest, TheLongBusDrivesAndBrakesBothRearAxles) {
  LoadTrack(4);
  game::BusController& b = bus();
  ASSERT_NE(b.rearLeftWheel2, nullptr);
  ASSERT_NE(b.rearRightWheel2, nullptr);
  Accelerate(1500, true);
  Steps(1);
  // Each of the four rear wheels gets the full level; it is not shared out between the axles.
  for (engine::PhysicsWheel* w : {b.rearLeftWheel, b.rearRightWheel, b.rearLeftWheel2, b.rearRightWheel2})
    EXPECT_FLOAT_EQ(w->motorTorque, 1500);
  EXPECT_EQ(b.frontLeftWheel->motorTorque, 0);

  ControllManager::Brake.Raise();
  Steps(1);
  for (engine::PhysicsWheel* w : {b.rearLeftWheel, b.rearRightWheel, b.rearLeftWheel2, b.rearRightWheel2}) {
    EXPECT_EQ(w->motorTorque, 0);
    EXPECT_EQ(w->brakeTorque, b.brakeForce);
  }
  EXPECT_EQ(b.frontRightWheel->brakeTorque, 0);
}

TEST_F(BusControllerTest, DrivingIntoTheWallIsACrashTheDisplayAndSaveShow) {
  LoadTrack();
  // Must come before RideHeight is read below, or the bus would be placed at a height its springs
  // do not hold.
  Seconds(1);  // settle on the springs
  // The front bumper 3 m short of the wall, rolling at it.
  PlaceBus({content::kTrackSpawnX, RideHeight(), content::kTrackWallZ - 6 - 3});
  body().SetVelocity({0, 0, 4});
  // Called to discard the sounds so far, so that the check below sees only those of the crash.
  SoundsStarted();
  haptics().Clear();
  // Three metres at 4 m/s take about 0.75 s, which leaves time for the hit and for the display to
  // follow.
  Seconds(2);

  EXPECT_EQ(bus().crashCount, 1);
  EXPECT_EQ(Health(), 97);
  EXPECT_EQ(Object("warningStatement").GetComponent<engine::Label>()->text,
            "Rash Driving Crash Fine <color=#FF0000> 20 </color>");
  EXPECT_EQ(Object("DrivingCanvas/cluster0/crashesUI").GetComponent<engine::Label>()->text, "1");
  EXPECT_EQ(hub().BringRideStats().crash, 1);
  EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"BusCrash"});
  EXPECT_EQ(haptics().pulses(), std::vector<engine::HapticStrength>{engine::HapticStrength::Medium});
}

TEST_F(BusControllerTest, EveryTaggedContactCountsAndWearsTheSavedHealthDownToBelowZero) {
  LoadTrack();
  // Built by hand and passed straight to OnCollisionEnter, so each case is exactly one contact
  // whatever the physics does.
  engine::Collision wall, pump;
  wall.gameObject = &Object("crashWall");
  pump.gameObject = &Object("fuelPump");  // solid, but not tagged
  struct Case {
    const char* what;
    engine::Collision* hit;
    int healthBefore;
    int healthAfter;
    int count;
  };
  // A tagged contact takes 3 points while health is above zero, with no floor: 1 becomes -2. At -2
  // it takes nothing more but still counts. Health is set afresh for each case, while the crash
  // count runs on from case to case.
  const Case cases[] = {
      {"first contact", &wall, 100, 97, 1},
      {"same wall again", &wall, 97, 94, 2},
      {"last points", &wall, 1, -2, 3},
      {"already worn out still counts", &wall, -2, -2, 4},
      {"untagged object", &pump, 50, 50, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetHealth(c.healthBefore);
    SoundsStarted();
    haptics().Clear();
    bus().OnCollisionEnter(*c.hit);
    Steps(1);
    const bool crash = c.hit == &wall;
    EXPECT_EQ(Health(), c.healthAfter);
    EXPECT_EQ(bus().crashCount, c.count);
    EXPECT_EQ(hub().BringRideStats().crash, c.count);
    EXPECT_EQ(SoundsStarted().size(), crash ? 1u : 0u);
    EXPECT_EQ(haptics().pulses().size(), crash ? 1u : 0u);
  }
  // The last case put 50 in memory, yet the save still holds -2: an untagged contact does not
  // write it.
  EXPECT_NE(SaveText().find("\"busHealth\":-2"), std::string::npos) << "the worn health is saved";
}

TEST_F(BusControllerTest, TowPutsTheBusOnTheNearestMarkerFacingAlongItsLane) {
  LoadTrack();
  // In the southbound lane, 5 m short of its marker at z = 60, facing the wrong way.
  PlaceBus({-content::kTrackSpawnX, RideHeight(), 55});
  const glm::vec3 velocity = body().velocity();
  ControllManager::GetTowService.Raise();

  // Read without a step in between: the tow moves the bus within Raise, and gravity has had no
  // time to change the height or the velocity.
  const glm::vec3 at = busObject().transform().position();
  EXPECT_NEAR(at.x, -content::kTrackSpawnX, 1e-4);
  EXPECT_NEAR(at.y, 1 + 1, 1e-4);  // the marker's centre, one metre up
  EXPECT_NEAR(at.z, 60, 1e-4);
  const glm::vec3 forward = busObject().transform().forward();
  EXPECT_NEAR(forward.z, -1, 1e-4) << "the next southbound marker lies at z = 40";
  EXPECT_EQ(run().LinesStartingWith("Drovan Tow Point "), std::vector<std::string>{"Drovan Tow Point south3"});
  // The tow changes position and heading but leaves the velocity as it was.
  EXPECT_EQ(body().velocity(), velocity);
}

TEST_F(BusControllerTest, TowFarFromTheRoadLeavesTheBusButTheHubStillCharges) {
  LoadTrack();
  Seconds(1);
  PlaceBus({300, RideHeight(), -150});  // out on the grass
  Steps(2);
  const glm::vec3 before = busObject().transform().position();
  // Uses the button and not the channel, so the hub's part, the count and the charge, runs as
  // well.
  Tap("towButton");

  const glm::vec3 after = busObject().transform().position();
  // Compared loosely, as the bus may still shift a little on its springs.
  EXPECT_NEAR(after.x, before.x, 0.05);
  EXPECT_NEAR(after.z, before.z, 0.05);
  EXPECT_EQ(run().log().Count(engine::LogLevel::Warning,
                              "Drovan Tow: no road marker within 50 m; the bus stays where it is"),
            1);
  EXPECT_TRUE(run().LinesStartingWith("Drovan Tow Point").empty());
  EXPECT_EQ(hub().BringRideStats().towCount, 1);
  EXPECT_EQ(Object("warningStatement").GetComponent<engine::Label>()->text,
            "Tow Charges <color=#FF0000> 100 </color>");
}

}  // namespace
}  // namespace game_test
