// How far a heavy bus's front wheels turn at full steering input: full lock up to walking
// pace, then a share that falls with speed, so a full input at town speed asks a little
// more than the tyres hold and the nose runs wide instead of the bus spinning round.
#pragma once

#include <algorithm>
#include <cmath>

namespace game {

inline constexpr float kFullLockSpeed = 3.0f;      // m/s
inline constexpr float kSteerFalloffSpeed = 6.0f;  // m/s above kFullLockSpeed where the reach is half

// Front-wheel angle in degrees at full input, for a full lock of turnSpeed degrees at speed m/s.
inline float SteeringReach(float turnSpeed, float speed) {
  const float over = std::max(0.0f, std::fabs(speed) - kFullLockSpeed) / kSteerFalloffSpeed;
  return turnSpeed / (1.0f + over * over);
}

}  // namespace game
