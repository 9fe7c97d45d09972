// The coin tuning of a ride: income, bonuses and fines.
#pragma once

#include <cstdint>

namespace game {

struct FineData {
  std::int32_t trafficFine = 0;    // coins per signal violation
  std::int32_t towFine = 0;        // coins per tow
  std::int32_t crashFine = 0;      // coins per crash
  std::int32_t delayTime = 0;      // coins per second over the time limit
  std::int32_t rideIncome = 0;     // coins for a completed ride
  std::int32_t distance = 0;       // current route's distance, written by the route generator
  std::int32_t trafficAbides = 0;  // coins per signal obeyed
  std::int32_t onTimeBonus = 0;    // coins per second left within the limit
};

}  // namespace game
