// Every catalog bus handles like a city bus: top speed 70-90 km/h (its speed
// limit), 0 to 50 km/h in 8-15 s on the flat, an outer turning circle of at
// most 25 m and braking from 50 km/h at 5 m/s² or better.
#include <gtest/gtest.h>

#include "content/BusCatalog.h"
#include "content/HandlingTrial.h"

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
  }
}
