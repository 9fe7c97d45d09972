/*
 * Converts a bus's saved upgrade values into multipliers on its handling, relative to the
 * catalog's starting values. A bus still at those values gets 1 throughout.
 */
#include "game/driving/UpgradeHandling.h"

#include <algorithm>

namespace game {
namespace {

// Missing or non-positive values count as no change: 1200 over 1000 gives 1.2, 0 over 1000 gives
// 1.
float Ratio(float value, float start) { return start > 0 && value > 0 ? value / start : 1.0f; }

// 0 at the start value, 1 at the maximum.
float Progress(float value, float start, float max) {
  // From 40 to a maximum of 80, a value of 60 is 0.5. A maximum not above the start yields 0,
  // avoiding a division by zero.
  return max > start ? std::clamp((value - start) / (max - start), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

HandlingScale HandlingScaleFor(const BusDataContainer& catalog, const BusCustomizationData& saved) {
  HandlingScale s;
  s.driveTorque = Ratio(saved.acceleration, catalog.acceleration);
  s.brakeTorque = Ratio(saved.brake, catalog.brakeForce);
  const float steady = Progress(saved.stability, catalog.stability, saved.maxStability);
  s.rollInfluence = 1.0f - kFullStabilityRollCut * steady;
  s.sidewaysGrip = 1.0f + kFullStabilityGrip * steady;
  s.damping = 1.0f + kFullComfortDamping * Progress(saved.comfort, catalog.comfort, saved.maxComfort);
  return s;
}

// Sets each value equal to its maximum and reuses HandlingScaleFor, so both results follow the
// same formulas.
HandlingScale FullyUpgraded(const BusDataContainer& catalog) {
  BusCustomizationData full;
  full.acceleration = full.maxAcceleration = catalog.m_MaxAcc;
  full.brake = full.maxBrake = catalog.m_MaxBrake;
  full.stability = full.maxStability = catalog.m_MaxStability;
  full.comfort = full.maxComfort = catalog.m_MaxComfort;
  return HandlingScaleFor(catalog, full);
}

}  // namespace game
