// A path-finding agent on the active navigation mesh (one crowd per mesh).
// The navigation service moves it once per frame and, unless told not to,
// writes its position and heading to the object's transform.
#pragma once

#include <limits>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavMesh;
class NavigationService;

class NavAgent : public Component {
 public:
  float speed = 3.5f;             // top speed, m/s
  float acceleration = 8.0f;      // m/s^2
  float angularSpeed = 120.0f;    // turn rate of the transform, degrees/s
  float stoppingDistance = 0.0f;  // stops this far short of the destination
  float radius = 0.5f;
  float height = 2.0f;
  bool updatePosition = true;     // false: the agent only steers; a body moves the object
  bool updateRotation = true;

  // Sends the agent to the mesh point nearest target. False when there is no mesh near it.
  bool SetDestination(glm::vec3 target);
  // Halts the agent (it brakes at its acceleration) keeping its path; Resume drives on.
  void Stop();
  void Resume();
  bool isStopped() const { return stopped_; }
  // Path length still to drive; 0 with no destination, infinity until a path is known.
  float remainingDistance() const { return remaining_; }
  // True while the path to a new destination is still being computed.
  bool pathPending() const;
  // True while a destination is set and not cleared by ResetPath.
  bool hasDestination() const { return hasDestination_; }
  glm::vec3 destination() const { return destination_; }
  // Drops the destination; the agent brakes.
  void ResetPath();
  // Current velocity on the mesh.
  glm::vec3 velocity() const { return velocity_; }
  // The agent's position on the mesh (equals the transform's when updatePosition is on).
  glm::vec3 nextPosition() const { return position_; }
  // Moves the agent at once to the mesh point nearest p (keeping its destination).
  bool Warp(glm::vec3 p);
  // True while the agent is placed on a navigation mesh.
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationService;
  std::shared_ptr<NavMesh> mesh_;  // the mesh whose crowd holds this agent
  int crowdIndex_ = -1;
  bool stopped_ = false;
  bool hasDestination_ = false;
  bool requestPending_ = false;  // destination set but not yet handed to the crowd
  bool arrived_ = false;
  bool subgoal_ = false;    // the crowd drives to a point on the way (its corridors are short)
  float restLength_ = 0.0f; // path length from that point on to the destination
  glm::vec3 destination_{0.0f};
  glm::vec3 position_{0.0f};
  glm::vec3 velocity_{0.0f};
  float remaining_ = 0.0f;
};

}  // namespace engine
