// Test-drives a catalog bus on flat ground the way the driving display
// would command it, and measures how it handles: top speed, 0 to 50 km/h,
// the outer turning circle, braking from 50 km/h, and a steady full-lock
// circle at 40 km/h (how hard it corners, how far it leans).
#pragma once

#include "game/driving/UpgradeHandling.h"

namespace content {

struct HandlingFigures {
  float topSpeedKmh = 0;           // highest speed held under full throttle
  float zeroTo50Seconds = 0;       // full throttle from rest on the flat
  float turningCircleMetres = 0;   // diameter swept by the outer front corner at full lock
  float brakingDeceleration = 0;   // m/s², mean from 50 km/h to standstill
  // Full steering held at 40 km/h until the bus circles steadily:
  float lateralG40 = 0;            // sideways acceleration, in g
  float rollDegrees40 = 0;         // body lean out of the turn
  float circleMetres40 = 0;        // diameter of the circle the body's centre drives
  float kinematicMetres40 = 0;     // the circle the front wheels' angle alone would drive
  float pitchDegreesBraking = 0;   // the nose's dip while braking from 50 km/h
};

// Runs the trials for the bus with this catalog index (a few seconds of CPU), as it handles
// with these upgrades (none by default).
HandlingFigures MeasureHandling(int busIndex, const game::HandlingScale& upgrades = {});

}  // namespace content
