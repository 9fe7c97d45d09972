#pragma once

#include <cstdint>

namespace engine {

// The part of each physics step a component type's OnPhysicsStep runs in.
// Phases run in this order; within one, components run in the order they
// first took part. So a scene builder's order can no longer change how a
// vehicle answers its controls.
enum class StepPhase : std::uint8_t {
  Controls,  // input, the driving hub and drivers: what vehicles are asked to do
  Vehicles,  // vehicles turning commands into wheel torques and forces (the default)
  Rules,     // rules that judge what the vehicles did
  Views,     // cameras and displays following the result
};
inline constexpr int kStepPhaseCount = 4;

}  // namespace engine
