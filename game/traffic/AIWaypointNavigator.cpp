/*
 * Keeps an agent heading for one destination and decides when it may move. Stops come from the
 * sensing volume and from the light, and both set isObstacleDetected; ObstacleCleared lifts it
 * only with a green light and no obstacle inside, after a wait that ends in ContinuePath.
 */
#include "game/traffic/AIWaypointNavigator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "game/traffic/AICarColllisionDectector.h"

namespace game {

void AIWaypointNavigator::OnCreate() {
  if (!agent) agent = GetComponent<engine::NavAgent>();
}

void AIWaypointNavigator::SetDestination(engine::Transform* destination) {
  currentDestination = destination;
  if (!isObstacleDetected && agent && currentDestination) agent->SetDestination(currentDestination->position());
}

void AIWaypointNavigator::ObstacleDetected() {
  isObstacleDetected = true;
  if (agent) agent->Stop();
  // ContinuePath checks nothing itself, so a wait begun before this stop must not run out and
  // resume the agent.
  CancelInvoke(kContinuePath);
}

bool AIWaypointNavigator::WayIsFree() const {
  if (currentSignal != SignalStatus::GreenLight) return false;
  // Sensors below this object that serve another navigator do not count.
  for (const AICarColllisionDectector* sensor : object().GetComponentsInChildren<AICarColllisionDectector>())
    if (sensor->m_carAI == this && sensor->HoldsObstacle()) return false;
  return true;
}

void AIWaypointNavigator::ObstacleCleared() {
  // Both causes are checked: an obstacle leaving at red, or green with one still inside, starts no
  // wait.
  if (!WayIsFree()) return;
  CancelInvoke(kContinuePath);  // one wait at a time
  Invoke(kContinuePath, stopDuration, [this] { ContinuePath(); });
}

void AIWaypointNavigator::ContinuePath() {
  isObstacleDetected = false;
  if (agent) agent->Resume();
}

void AIWaypointNavigator::OnSignal(SignalStatus signal) {
  currentSignal = signal;
  if (signal == SignalStatus::GreenLight) ObstacleCleared();
  else ObstacleDetected();
}

void AIWaypointNavigator::OnFrame() {
  if (isObstacleDetected || currentSignal != SignalStatus::GreenLight) return;
  if (!agent || agent->pathPending()) return;
  if (agent->remainingDistance() <= waypointThreshold && currentDestination)
    agent->SetDestination(currentDestination->position());
}

bool AIWaypointNavigator::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "isObstacleDetected") out = isObstacleDetected;
  else if (name == "currentSignal") out = static_cast<double>(static_cast<int>(currentSignal));
  else return false;
  return true;
}

}  // namespace game
