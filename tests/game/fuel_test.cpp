// The bus's fuel tank on the test track: what a fuel-use request does to the level, the
// station bay refilling a tank standing in it, the bus burning fuel as it drives and the
// display's fuel gauge following, and an empty tank stopping the bus until it refuels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "game/driving/FuelStation.h"

namespace game_test {
namespace {

using game::BusController;
using game::FuelManager;

constexpr int kGas = 1;

class FuelTest : public TrackFixture {
 protected:
  // Parks the bus with its tank in the middle of the station bay, or back on the road.
  void IntoStation() { PlaceBus(StationCentre() - TankOffset()); }
  void OutOfStation() { PlaceBus({1.75f, RideHeight(), -40}); }
  glm::vec3 StationCentre() { return Object("fuelStation").transform().position() * glm::vec3(1, 0, 1) + Up(); }
  glm::vec3 TankOffset() {
    const auto* box = Object("PlayerBus/fuelTank").GetComponent<engine::BoxCollider>();
    return box->center * glm::vec3(1, 0, 1);
  }
  glm::vec3 Up() { return {0, RideHeight(), 0}; }
  float RideHeight() { return busObject().transform().position().y; }
  float throttle() { return hub().m_AccelerationLevel->value(); }
  float Gauge() { return hub().m_fuelSlider->value(); }
  // Fuel one physics step burns at a drive torque.
  float Burn(float torque) {
    return std::fabs(torque) * bus().fuelComsuptionRate * BusController::kFuelPerTorqueSecond * 0.02f;
  }
};

TEST_F(FuelTest, ATankReportsEmptyOnlyOnTheRequestAfterItWentBelowZero) {
  LoadTrack();
  FuelManager& t = tank();
  EXPECT_NEAR(Gauge(), 1000.0f / 1500 * 100, 1e-3) << "announced on the first frame";
  std::vector<float> announced;
  ScopedListener<void(float)> listen(FuelManager::FuelUIUpdate, [&](float p) { announced.push_back(p); });
  struct Case {
    float level;
    float request;
    float after;
    bool empty;
  };
  const Case cases[] = {
      {2, 5, -3, false},
      {-3, 5, -3, true},
      {0, 1, -1, false},
      {750, 0, 750, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    t.m_FuelLevel = c.level;
    announced.clear();
    EXPECT_EQ(BusController::FuelReduce.Raise(c.request), c.empty);
    EXPECT_FLOAT_EQ(t.m_FuelLevel, c.after);
    EXPECT_EQ(t.IsFuelEmpty, c.empty);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_FLOAT_EQ(announced[0], c.after / 1500 * 100);
  }
  EXPECT_FLOAT_EQ(Gauge(), 50);
}

TEST_F(FuelTest, AFullTankInTheBayStaysFullAndRefuellingLastsUntilItLeaves) {
  LoadTrack();
  int announced = 0;
  ScopedListener<void(float)> listen(FuelManager::FuelUIUpdate, [&](float) { ++announced; });
  tank().m_FuelLevel = tank().m_FuelMax;
  IntoStation();
  Steps(5);
  EXPECT_TRUE(tank().isRefueling);
  EXPECT_FALSE(tank().refuelRunning()) << "the routine ended at its first step";
  EXPECT_EQ(tank().m_FuelLevel, tank().m_FuelMax);
  EXPECT_EQ(announced, 0);
  EXPECT_TRUE(run().log().Contains("Fuel entered"));

  OutOfStation();
  Steps(3);
  EXPECT_FALSE(tank().isRefueling);
  EXPECT_TRUE(run().log().Contains("Fuel exited"));
}

TEST_F(FuelTest, LeavingHalfwayStopsTheLevelWhereItIs) {
  LoadTrack();
  tank().m_FuelLevel = 300;
  IntoStation();
  Seconds(1);
  EXPECT_NEAR(tank().m_FuelLevel, 500, 200 * 0.04) << "200 a second";
  EXPECT_NEAR(Gauge(), tank().percent(), 1e-3);
  OutOfStation();
  Steps(2);
  const float left = tank().m_FuelLevel;
  Seconds(1);
  EXPECT_FALSE(tank().isRefueling);
  EXPECT_EQ(tank().m_FuelLevel, left);
}

TEST_F(FuelTest, ReenteringWhileRefuellingKeepsOneRateAndFillsExactlyToTheTop) {
  LoadTrack();
  tank().m_FuelLevel = 1100;
  IntoStation();
  Steps(2);
  ASSERT_TRUE(tank().refuelRunning());
  // Out and in again before the routine's next step.
  auto& station = *Object("fuelStation").GetComponent<game::FuelStation>();
  auto& tankCollider = *Object("PlayerBus/fuelTank").GetComponent<engine::Collider>();
  station.OnTriggerExit(tankCollider);
  station.OnTriggerEnter(tankCollider);
  const float before = tank().m_FuelLevel;
  Seconds(1);
  EXPECT_NEAR(tank().m_FuelLevel - before, 200, 200 * 0.04);

  Seconds(1.5);  // 1500 is reached on the way
  EXPECT_EQ(tank().m_FuelLevel, tank().m_FuelMax);
  EXPECT_FALSE(tank().isRefueling);
  EXPECT_FLOAT_EQ(Gauge(), 100);
}

TEST_F(FuelTest, AnythingButATankInTheBayOnlyWritesTheLogLine) {
  LoadTrack();
  // A loose crate carrying a tank component, but not tagged as a tank.
  engine::SceneObject& crate = engine().CreateObject("crate");
  crate.SetTag("Crate");
  crate.transform().SetPosition(Object("fuelStation").transform().position() + glm::vec3(0, 0, -5));
  auto& crateBody = crate.AddComponent<engine::RigidBody>();
  crateBody.useGravity = false;
  crate.AddComponent<engine::BoxCollider>();
  auto& crateTank = crate.AddComponent<FuelManager>();
  crateTank.m_FuelLevel = 10;
  Steps(3);
  EXPECT_EQ(run().log().Count("Fuel entered"), 1);
  EXPECT_FALSE(crateTank.isRefueling);
  EXPECT_FALSE(tank().isRefueling);
  EXPECT_EQ(crateTank.m_FuelLevel, 10);
}

TEST_F(FuelTest, DrivingBurnsFuelByTorqueAndTheGaugeFollows) {
  LoadTrack();
  Press("m_Acceration", kGas);
  StartEngine();
  const float start = tank().m_FuelLevel;
  float burnt = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    burnt += Burn(bus().driveTorque());
  }
  EXPECT_FLOAT_EQ(bus().driveTorque(), throttle()) << "full throttle on the pedal";
  EXPECT_NEAR(start - tank().m_FuelLevel, burnt, 1e-2);  // float steps off a level near 1000
  EXPECT_GT(burnt, 0);
  EXPECT_NEAR(Gauge(), tank().percent(), 1e-4);
  EXPECT_LT(Gauge(), 1000.0f / 1500 * 100);
}

TEST_F(FuelTest, AnEmptyTankStopsTheBusUntilTheStationRefillsIt) {
  LoadTrack();
  Press("m_Acceration", kGas);
  StartEngine();
  Steps(10);
  tank().m_FuelLevel = Burn(bus().driveTorque()) * 1.5f;  // a step and a half left
  Steps(5);
  EXPECT_TRUE(bus().IsFuelEmpty);
  EXPECT_EQ(bus().driveTorque(), 0);
  EXPECT_EQ(bus().verticalInput, 0);
  const float dregs = tank().m_FuelLevel;
  EXPECT_LT(dregs, 0);
  Steps(20);
  EXPECT_EQ(tank().m_FuelLevel, dregs) << "an empty tank burns nothing";
  EXPECT_EQ(bus().driveTorque(), 0) << "the pedal is still held";

  IntoStation();
  Seconds(0.5);
  EXPECT_GT(tank().m_FuelLevel, 0);
  EXPECT_FALSE(bus().IsFuelEmpty);
  EXPECT_GT(bus().driveTorque(), 0);
}

}  // namespace
}  // namespace game_test
