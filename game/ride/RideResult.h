// The coins of one ride: income and bonuses less fines, line by line, from the ride's
// statistics and the fine tuning. The net may be negative.
#pragma once

#include <cstdint>

#include "game/core/RideStats.h"
#include "game/data/FineData.h"

namespace game {

struct RideResult {
  std::int32_t add = 0;      // income, signals obeyed and the on-time bonus
  std::int32_t deduct = 0;   // crashes, tows, red lights and overtime
  std::int32_t baseAdd = 0;  // add before the on-time bonus
  std::int32_t baseDeduct = 0;  // deduct before the overtime fine
  std::int32_t trafficFine = 0;
  std::int32_t towFine = 0;
  std::int32_t crashFine = 0;
  std::int32_t rideIncome = 0;
  std::int32_t trafficAbides = 0;
  std::int32_t onTimeBonus = 0;
  std::int32_t delayFine = 0;
  std::int32_t net = 0;  // add - deduct

  bool IsLoss() const { return net < 0; }
};

// The result of a ride; a negative time is seconds over the limit, zero or more seconds left.
RideResult ComputeRideResult(const RideStats& stats, const FineData& fines);

}  // namespace game
