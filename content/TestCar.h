// The test track's lapping car: a rear-driven car with an NPCCarDriver that
// heads from checkpoint to checkpoint round a closed course.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Engine;
class SceneObject;
class Transform;
}  // namespace engine

namespace content {

inline constexpr const char* kTestCarName = "NPCCar";

// Builds the car standing at `at`, turned by `yawDegrees` from facing +Z, with the course it laps
// (checkpoints in driving order, `first` the one it heads for first).
engine::SceneObject& BuildTestCar(engine::Engine& engine, glm::vec3 at, float yawDegrees,
                                  const std::vector<engine::Transform*>& course, int first);

}  // namespace content
