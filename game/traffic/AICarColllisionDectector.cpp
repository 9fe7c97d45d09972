/*
 * Stops and releases a vehicle's navigator as colliders enter and leave its sensing volume.
 * Obstacles are kept in inside_, which the navigator reads back through HoldsObstacle when it
 * decides whether the way is free, so the list must be updated before an exit is passed on.
 * Another sensing volume is not listed; it turns the vehicle instead.
 */
#include "game/traffic/AICarColllisionDectector.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/services/Log.h"
#include "game/traffic/AIWaypointNavigator.h"

namespace game {

bool AICarColllisionDectector::Counts(const engine::Collider& other) const {
  return validTags.count(other.object().tag()) != 0;
}

void AICarColllisionDectector::OnDisable() { inside_.clear(); }

void AICarColllisionDectector::Turn() {
  // Relies on the caller having checked m_carAI for null.
  engine::Transform& vehicle = m_carAI->transform();
  glm::vec3 angles = vehicle.eulerAngles();
  angles.y += deviationAngle;
  vehicle.SetRotation(engine::EulerToQuat(angles));
}

void AICarColllisionDectector::OnTriggerEnter(engine::Collider& other) {
  if (!m_carAI) return;
  if (other.object().CompareTag(kSensorTag)) {
    m_carAI->ObstacleDetected();
    Turn();
    // Moves on at once, the pending wait left cancelled; but not into an obstacle still
    // inside the volume, nor through a yellow or red light.
    if (m_carAI->WayIsFree()) {
      m_carAI->isObstacleDetected = false;
      if (m_carAI->agent) m_carAI->agent->Resume();
    }
    return;
  }
  if (!Counts(other)) return;
  engine().log().Info("Obstacle detected: " + other.object().name());
  // A collider reported twice is listed once.
  if (std::find(inside_.begin(), inside_.end(), &other) == inside_.end()) inside_.push_back(&other);
  m_carAI->ObstacleDetected();
}

void AICarColllisionDectector::OnTriggerExit(engine::Collider& other) {
  if (!Counts(other)) return;
  engine().log().Info("Obstacle cleared: " + other.object().name());
  // Removed first: ObstacleCleared asks HoldsObstacle, and with the leaving collider still listed
  // the last exit would not start the vehicle again.
  std::erase(inside_, &other);
  if (m_carAI) m_carAI->ObstacleCleared();
}

bool AICarColllisionDectector::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "obstaclesInside") {
    out = static_cast<double>(inside_.size());
  } else if (name == "obstacles") {
    std::string names;
    for (const engine::Collider* c : inside_) names += (names.empty() ? "" : " ") + c->object().name();
    out = names;
  } else {
    return false;
  }
  return true;
}

}  // namespace game
