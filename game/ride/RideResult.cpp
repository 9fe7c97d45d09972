/*
 * Multiplies the ride's counts by the tuning figures, sums income and fines separately, then
 * applies either the overtime fine or the on-time bonus.
 */
#include "game/ride/RideResult.h"

namespace game {

RideResult ComputeRideResult(const RideStats& s, const FineData& f) {
  RideResult r;
  r.trafficFine = s.trafficDisobey * f.trafficFine;
  r.towFine = s.towCount * f.towFine;
  r.crashFine = s.crash * f.crashFine;
  r.rideIncome = f.rideIncome;
  r.trafficAbides = f.trafficAbides * s.trafficObey;
  r.baseDeduct = r.crashFine + r.towFine + r.trafficFine;
  r.baseAdd = r.rideIncome + r.trafficAbides;
  r.deduct = r.baseDeduct;
  r.add = r.baseAdd;
  if (s.time < 0) {
    // Negating the time keeps the fine positive: -30 with a delayTime of 2 gives 60.
    r.delayFine = f.delayTime * -s.time;
    r.deduct += r.delayFine;
  } else {
    r.onTimeBonus = s.time * f.onTimeBonus;
    r.add += r.onTimeBonus;
  }
  r.net = r.add - r.deduct;
  return r;
}

}  // namespace game
