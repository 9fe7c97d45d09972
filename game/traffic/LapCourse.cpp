/*
 * Moves a car's target round a list of checkpoints. The first frame brings the index into range
 * and hands the driver its starting target; each physics step then measures the driver against
 * that target and hands over the next one. The modulo keeps the index in range from then on.
 */
#include "game/traffic/LapCourse.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/traffic/NPCCarDriver.h"

namespace game {

void LapCourse::OnFirstFrame() {
  if (!driver || checkpoints.empty()) return;
  if (current < 0 || current >= static_cast<int>(checkpoints.size())) current = 0;
  driver->nextCheckpoint = checkpoints[static_cast<size_t>(current)];
}

void LapCourse::OnPhysicsStep() {
  if (!driver || checkpoints.empty() || !driver->object().activeInHierarchy()) return;
  engine::Transform* target = checkpoints[static_cast<size_t>(current)];
  glm::vec3 offset = target->position() - driver->transform().position();
  // Height is dropped, so a checkpoint placed above the road is no farther away than its spot on
  // the ground.
  offset.y = 0;
  const float distance = glm::length(offset);
  // A checkpoint left behind close by (the car swerved past it) counts as reached, so the
  // car never turns back for it.
  const bool behind = glm::dot(offset, driver->transform().forward()) < 0;
  // With a reach of 8 m, a checkpoint ahead counts at 8 m or less, and one behind counts at
  // anything under 24 m.
  if (distance > reachDistance && !(behind && distance < 3 * reachDistance)) return;
  current = (current + 1) % static_cast<int>(checkpoints.size());
  // Counted when the index wraps to 0: starting at 2 of 4 checkpoints, the first lap counts after
  // two are reached.
  if (current == 0) ++laps;
  driver->nextCheckpoint = checkpoints[static_cast<size_t>(current)];
}

bool LapCourse::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "laps") out = static_cast<double>(laps);
  else if (name == "current") out = static_cast<double>(current);
  else return false;
  return true;
}

}  // namespace game
