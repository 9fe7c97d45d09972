// The test track's motorbike: a physics bike on two engine wheels, held
// upright, with a body, a rider and wheel meshes that lean into turns.
#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace content {

inline constexpr const char* kMotorBikeName = "MotorBike";

// Builds the bike standing at `at` (its wheels on the ground there), facing +Z.
engine::SceneObject& BuildMotorBike(engine::Engine& engine, glm::vec3 at);

}  // namespace content
