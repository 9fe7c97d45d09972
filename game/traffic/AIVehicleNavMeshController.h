// A navigation-mesh vehicle that loops over a list of waypoints, waits while
// its forward ray sees an obstacle and stands still while the player is
// close; it is also held by the yellow and red lights of the approaches it
// drives through.
#pragma once

#include <string_view>
#include <vector>

#include "engine/physics/PhysicsLayers.h"
#include "game/core/Enums.h"
#include "game/traffic/SignalledVehicle.h"

namespace engine {
class NavAgent;
class Transform;
}  // namespace engine

namespace game {

class AIVehicleNavMeshController : public SignalledVehicle {
 public:
  enum class VehicleState { Navigating = 0, AvoidingObstacle = 1, Stopped = 2 };

  VehicleState currentState = VehicleState::Navigating;
  std::vector<engine::Transform*> waypoints;  // the loop to drive
  int currentWaypointIndex = 0;
  float waypointThreshold = 2;          // m at which a waypoint counts as reached
  float obstacleAvoidanceDistance = 5;  // forward ray length, m
  float detectionRadius = 3;            // radius of the player check, m
  engine::LayerMask obstacleLayer;
  engine::LayerMask playerLayer;

  // Where the forward ray starts, just ahead of the bumper (the vehicle's origin when unset).
  engine::Transform* rayOrigin = nullptr;
  SignalStatus currentSignal = SignalStatus::GreenLight;  // the light of the approach it is in

  void OnSignal(SignalStatus signal) override;

  void OnFirstFrame() override;
  void OnFrame() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  void SendToWaypoint();
  bool ObstacleAhead() const;
  bool PlayerNear() const;
  // Lets the agent drive again, unless a light holds it.
  void Drive();
  // One log line when it has waited long (a knot to look into).
  void ReportLongWait();

  static constexpr double kLongWait = 20;
  engine::NavAgent* agent_ = nullptr;
  double waitingSince_ = -1;
  double reported_ = -1;
};

}  // namespace game
