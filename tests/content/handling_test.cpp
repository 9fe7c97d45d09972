// Every catalog bus handles like a city bus: top speed 70-90 km/h (its speed
// limit), 0 to 50 km/h in 8-15 s on the flat, an outer turning circle of at
// most 25 m and braking from 50 km/h at 5 m/s² or better; cornering grip
// and body lean as below.
#include <gtest/gtest.h>

#include "content/BusCatalog.h"
#include "content/HandlingTrial.h"
#include "game/data/FreshSave.h"
#include "game/data/Upgrades.h"
#include "game/driving/UpgradeHandling.h"

TEST(Handling, EveryBusDrivesLikeACityBus) {
  const auto& catalog = content::BusCatalog();
  for (size_t i = 0; i < catalog.size(); ++i) {
    SCOPED_TRACE(catalog[i].busName);
    const content::HandlingFigures f = content::MeasureHandling(static_cast<int>(i));
    EXPECT_GE(f.topSpeedKmh, 70);
    EXPECT_LE(f.topSpeedKmh, 90);
    EXPECT_NEAR(f.topSpeedKmh, catalog[i].maxSpeed * 3.6f, 2.0f) << "the speed limit is what stops it";
    EXPECT_GE(f.zeroTo50Seconds, 8);
    EXPECT_LE(f.zeroTo50Seconds, 15);
    EXPECT_LE(f.turningCircleMetres, 25);
    EXPECT_GT(f.turningCircleMetres, 10);
    EXPECT_GE(f.brakingDeceleration, 5);
    // Full steering at 40 km/h: the tyres give out near 0.4-0.5 g, the nose running wide of
    // the circle the wheels point at, and the body leans and dips as a heavy bus's does.
    EXPECT_GE(f.lateralG40, 0.38);
    EXPECT_LE(f.lateralG40, 0.5);
    EXPECT_GT(f.circleMetres40, f.kinematicMetres40 * 1.1f) << "understeers at the limit";
    EXPECT_GE(f.rollDegrees40, 1.5);
    EXPECT_LE(f.rollDegrees40, 6);
    EXPECT_GE(f.pitchDegreesBraking, 0.4);
  }
}

// Upgrades enter the vehicle model: a bus as a fresh save starts it gets no change at all,
// one upgrade step is a fraction of the full change, and a fully upgraded bus pulls away
// quicker, stops harder and leans less than the same bus stock.
TEST(Handling, UpgradesChangeHowTheBusHandlesAndAStockBusIsUntouched) {
  const auto& catalog = content::BusCatalog();
  for (const auto& bus : catalog) {
    const game::HandlingScale s = game::HandlingScaleFor(bus, game::MakeBusCustomization(bus));
    EXPECT_EQ(s.driveTorque, 1.0f) << bus.busName;
    EXPECT_EQ(s.brakeTorque, 1.0f);
    EXPECT_EQ(s.rollInfluence, 1.0f);
    EXPECT_EQ(s.sidewaysGrip, 1.0f);
    EXPECT_EQ(s.damping, 1.0f);
  }
  game::BusCustomizationData oneStep = game::MakeBusCustomization(catalog[0]);
  oneStep.acceleration = game::UpgradedValue(oneStep.acceleration, oneStep.maxAcceleration);
  const game::HandlingScale step = game::HandlingScaleFor(catalog[0], oneStep);
  const game::HandlingScale full = game::FullyUpgraded(catalog[0]);
  EXPECT_GT(step.driveTorque, 1.0f);
  EXPECT_LT(step.driveTorque, full.driveTorque);
  EXPECT_EQ(step.brakeTorque, 1.0f) << "only the quality bought changes";

  for (int i : {0, 4}) {
    SCOPED_TRACE(catalog[static_cast<size_t>(i)].busName);
    const content::HandlingFigures stock = content::MeasureHandling(i);
    const content::HandlingFigures best = content::MeasureHandling(i, game::FullyUpgraded(catalog[static_cast<size_t>(i)]));
    EXPECT_LT(best.zeroTo50Seconds, stock.zeroTo50Seconds * 0.85f);
    EXPECT_GT(best.brakingDeceleration, stock.brakingDeceleration * 1.05f);
    EXPECT_LT(best.rollDegrees40, stock.rollDegrees40);
    EXPECT_NEAR(best.topSpeedKmh, stock.topSpeedKmh, 2.0f) << "the speed limit still stops it";
  }
}
