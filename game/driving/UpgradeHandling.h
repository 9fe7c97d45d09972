// What the bought upgrades do to the vehicle model: multipliers on the
// catalog's tuning where it enters the bus. Acceleration scales the drive
// torque and brakes the brake torque, each by the saved value over the
// catalog's starting one; stability steadies the body (less roll from side
// forces) and adds a little sideways grip, comfort stiffens the dampers, each
// by how far the saved value has come from its start towards its maximum.
// A bus never upgraded gets 1 everywhere and handles exactly as authored.
#pragma once

#include "game/data/BusCustomizationData.h"
#include "game/data/BusDataContainer.h"

namespace game {

struct HandlingScale {
  float driveTorque = 1;
  float brakeTorque = 1;
  float rollInfluence = 1;  // under 1: side forces roll the body less
  float sidewaysGrip = 1;
  float damping = 1;
};

// The most a fully bought quality changes: roll influence falls by half, sideways grip
// rises by an eighth, damping by three quarters.
inline constexpr float kFullStabilityRollCut = 0.5f;
inline constexpr float kFullStabilityGrip = 0.125f;
inline constexpr float kFullComfortDamping = 0.75f;

HandlingScale HandlingScaleFor(const BusDataContainer& catalog, const BusCustomizationData& saved);
// Every quality at the maximum a fresh save gives it.
HandlingScale FullyUpgraded(const BusDataContainer& catalog);

}  // namespace game
