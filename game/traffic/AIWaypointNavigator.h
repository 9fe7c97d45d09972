// A traffic vehicle that drives as a path-finding agent on the navigation
// mesh: it heads for its destination (issued again whenever it is within
// reach of it), stops for obstacles its sensing volume reports and for
// yellow and red lights, and moves on a moment after the way is clear.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/traffic/SignalledVehicle.h"

namespace engine {
class NavAgent;
class Transform;
}  // namespace engine

namespace game {

class AICarColllisionDectector;

class AIWaypointNavigator : public SignalledVehicle {
 public:
  static constexpr const char* kContinuePath = "ContinuePath";

  engine::NavAgent* agent = nullptr;               // looked up on the vehicle at creation when unset
  engine::Transform* currentDestination = nullptr; // where the agent drives to
  float waypointThreshold = 1;  // remaining path length (m) at which the destination is issued again
  float stopDuration = 1;       // s to wait after an obstacle has cleared
  bool isObstacleDetected = false;
  SignalStatus currentSignal = SignalStatus::GreenLight;

  // Stores the destination and, unless stopped for an obstacle, drives there at once.
  void SetDestination(engine::Transform* destination);
  // Stops the agent and cancels a pending ContinuePath.
  void ObstacleDetected();
  // On a green light, moves on after stopDuration; not while the sensing volume still
  // holds an obstacle (its last one leaving clears it again).
  void ObstacleCleared();
  // Lets the agent move again.
  void ContinuePath();
  // Green acts as ObstacleCleared, yellow and red as ObstacleDetected.
  void OnSignal(SignalStatus signal) override;
  // True while nothing keeps the vehicle: a green light and a sensing volume with no obstacle.
  bool WayIsFree() const;

  void OnCreate() override;
  void OnFrame() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;
};

}  // namespace game
