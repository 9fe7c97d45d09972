/*
 * Drives a vehicle round its waypoints with a small state machine run once per frame. Navigating
 * advances the waypoint and looks for reasons to stop; the other two states stop the agent each
 * frame until their own check is clear, then go back to Navigating. The light is kept apart from
 * the state: OnSignal stops the agent at once, and Drive leaves it stopped until the light is
 * green.
 */
#include "game/traffic/AIVehicleNavMeshController.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/services/Log.h"

namespace game {

void AIVehicleNavMeshController::OnFirstFrame() {
  agent_ = GetComponent<engine::NavAgent>();
  if (!waypoints.empty()) SendToWaypoint();
}

void AIVehicleNavMeshController::SendToWaypoint() {
  const size_t i = static_cast<size_t>(currentWaypointIndex);
  // A negative index turns into a huge size_t and fails the range test too.
  if (!agent_ || i >= waypoints.size() || !waypoints[i]) return;
  agent_->SetDestination(waypoints[i]->position());
}

bool AIVehicleNavMeshController::ObstacleAhead() const {
  const engine::Transform& from = rayOrigin ? *rayOrigin : transform();
  engine::RaycastHit hit;
  return engine().physics().Raycast(from.position(), transform().forward(), obstacleAvoidanceDistance, hit, obstacleLayer);
}

bool AIVehicleNavMeshController::PlayerNear() const {
  return !engine().physics().OverlapSphere(transform().position(), detectionRadius, playerLayer).empty();
}

void AIVehicleNavMeshController::Drive() {
  if (agent_ && currentSignal == SignalStatus::GreenLight) agent_->Resume();
}

void AIVehicleNavMeshController::OnSignal(SignalStatus signal) {
  currentSignal = signal;
  if (!agent_) return;
  // Green resumes the agent only while Navigating; in the other states an obstacle or the player
  // still holds it, and Drive resumes it later.
  if (signal != SignalStatus::GreenLight) agent_->Stop();
  else if (currentState == VehicleState::Navigating) agent_->Resume();
}

void AIVehicleNavMeshController::ReportLongWait() {
  const double now = engine().time().time;
  if (currentState == VehicleState::Navigating) {
    waitingSince_ = -1;
    return;
  }
  if (waitingSince_ < 0) waitingSince_ = now;
  // The start time also identifies the wait: one begun at 100 s is logged at 120 s and then not
  // again, until a frame in Navigating resets it and a later wait gets a new start.
  if (now - waitingSince_ < kLongWait || reported_ == waitingSince_) return;
  reported_ = waitingSince_;
  engine::PropertyValue seen;
  ReadProperty("obstacleAhead", seen);
  const glm::vec3 p = transform().position();
  engine().log().Info(fmt::format("Drovan {} waiting {:g} s ({}) at ({:.0f}, {:.0f}) for {}", object().name(), kLongWait,
                                  currentState == VehicleState::Stopped ? "player near" : "obstacle ahead", p.x, p.z,
                                  engine::PropertyToString(seen)));
}

void AIVehicleNavMeshController::OnFrame() {
  ReportLongWait();
  switch (currentState) {
    case VehicleState::Navigating: {
      if (!waypoints.empty()) {
        const size_t i = static_cast<size_t>(currentWaypointIndex);
        if (i < waypoints.size() && waypoints[i] &&
            glm::distance(transform().position(), waypoints[i]->position()) < waypointThreshold) {
          // With 4 waypoints, index 3 goes on to 0.
          currentWaypointIndex = (currentWaypointIndex + 1) % static_cast<int>(waypoints.size());
          SendToWaypoint();
        }
      }
      // Only the state changes here; the agent is stopped by the next frame's case.
      if (ObstacleAhead()) currentState = VehicleState::AvoidingObstacle;
      if (PlayerNear()) currentState = VehicleState::Stopped;  // checked last: the player wins
      break;
    }
    case VehicleState::AvoidingObstacle:
      if (agent_) agent_->Stop();
      if (!ObstacleAhead()) {
        // Under a yellow or red light this does nothing, so the vehicle is Navigating with its
        // agent stopped until OnSignal brings green.
        Drive();
        currentState = VehicleState::Navigating;
      }
      break;
    case VehicleState::Stopped:
      if (agent_) agent_->Stop();
      if (!PlayerNear()) {
        Drive();
        currentState = VehicleState::Navigating;
      }
      break;
  }
}

bool AIVehicleNavMeshController::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "currentState") out = static_cast<double>(static_cast<int>(currentState));
  else if (name == "currentWaypointIndex") out = static_cast<double>(currentWaypointIndex);
  else if (name == "currentSignal") out = static_cast<double>(static_cast<int>(currentSignal));
  else if (name == "obstacleAhead") {
    // The same ray as in ObstacleAhead, cast again because the name of what it hits is wanted;
    // nothing hit gives an empty string.
    const engine::Transform& from = rayOrigin ? *rayOrigin : transform();
    engine::RaycastHit hit;
    const bool seen = engine().physics().Raycast(from.position(), transform().forward(), obstacleAvoidanceDistance, hit, obstacleLayer);
    out = seen && hit.collider ? hit.collider->object().name() : std::string();
  } else return false;
  return true;
}

}  // namespace game
