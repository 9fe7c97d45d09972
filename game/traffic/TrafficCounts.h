// What the traffic did over a run, for the autoplay summary: cars placed,
// cars recycled far from the bus, cars given back after lying on their side,
// and collisions between the bus and a traffic car.
#pragma once

namespace game {

struct TrafficCounts {
  int spawned = 0;
  int returned = 0;
  int flipped = 0;
  int busCarCrashes = 0;

  // The run's totals; the game adds to them, the summary reads them.
  static TrafficCounts& totals();
};

inline TrafficCounts& TrafficCounts::totals() {
  static TrafficCounts counts;
  return counts;
}

}  // namespace game
