// Test-drives a catalog bus on flat ground the way the driving display
// would command it, and measures how it handles: top speed, 0 to 50 km/h,
// the outer turning circle and braking from 50 km/h.
#pragma once

namespace content {

struct HandlingFigures {
  float topSpeedKmh = 0;           // highest speed held under full throttle
  float zeroTo50Seconds = 0;       // full throttle from rest on the flat
  float turningCircleMetres = 0;   // diameter swept by the outer front corner at full lock
  float brakingDeceleration = 0;   // m/s², mean from 50 km/h to standstill
};

// Runs the four trials for the bus with this catalog index (a few seconds of CPU).
HandlingFigures MeasureHandling(int busIndex);

}  // namespace content
