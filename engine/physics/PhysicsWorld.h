// The physics world of one engine: bodies, colliders, wheels and layers on
// Bullet. The engine steps it inside its fixed steps (after the OnPhysicsStep
// hooks) and then dispatches the contacts gathered during the step:
//   - triggers: OnTriggerEnter / Stay / Exit, once per collider pair and step,
//     to the components of both objects (and of each side's body object when
//     that is a different object), each naming the other collider;
//   - collisions: OnCollisionEnter, once when a pair starts touching, to both
//     sides the same way, each with a Collision naming the other side.
// Static-vs-static, kinematic-vs-static/kinematic and trigger-vs-trigger
// pairs report nothing (unless both triggers are carried by bodies and set
// meetsTriggers); a trigger carried by a body does meet static solids.
// A pair that ends because a collider left the world reports exit while the
// other collider still exists (so not after a destroyed object was freed).
// An object destroyed during a report takes no further part, not even in the
// rest of that report.
// A body's solid parts collide with others by the layer of the body's
// object; reports and queries use each collider's own layer.
// Only enabled components on active objects receive the hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class RigidBody;
class PhysicsWheel;
class Log;

class PhysicsWorld {
 public:
  // Without a log, warnings (bad meshes, mesh colliders under bodies) are dropped.
  explicit PhysicsWorld(Log* log = nullptr);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The named layers and their collision matrix.
  PhysicsLayers& layers() { return layers_; }
  const PhysicsLayers& layers() const { return layers_; }
  // Gravity, m/s² (default 0, -9.81, 0).
  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& g) { gravity_ = g; }

  // Advances the simulation by one fixed step and gathers its contacts.
  void Step(double dt);
  // Calls the trigger and collision hooks for the contacts of the last Step
  // (call once after each Step; the engine does).
  void DispatchContacts();

  // Nearest collider hit by the ray within maxDistance (metres; the direction
  // need not be unit length). False, hit untouched, when nothing is hit.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
               LayerMask mask = {}, QueryTriggers triggers = QueryTriggers::Ignore);
  // Every collider hit by the ray, once each at its nearest point, nearest first.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     LayerMask mask = {}, QueryTriggers triggers = QueryTriggers::Ignore);
  // Colliders whose shape overlaps the sphere. Order: nearest first by the
  // distance from the centre to the centre of each collider's bounds; equal
  // distances in the order the colliders first joined the world.
  std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask = {},
                                       QueryTriggers triggers = QueryTriggers::Ignore);

  // Rays cast while a group is open and lying inside its bounds test only what the broadphase
  // held in those bounds when it opened: one walk of the broadphase for a car's parallel rays
  // instead of one per ray. Rays outside the bounds are cast as usual. A step, a change of
  // colliders or a moved fixed collider closes the group. Use RayGroup to open one for a scope.
  void OpenRayGroup(const glm::vec3& lo, const glm::vec3& hi);
  void CloseRayGroup();

  // Colliders and bodies in the world now (for tests and the inspector).
  std::size_t colliderCount();
  std::size_t bodyCount();

  struct Impl;

 private:
  friend class Collider;
  friend class RigidBody;
  friend class PhysicsWheel;
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(RigidBody& b);
  void RemoveBody(RigidBody& b);
  void AddWheel(PhysicsWheel& w);
  void RemoveWheel(PhysicsWheel& w);
  void SyncStaticPose(Collider& c);

  PhysicsLayers layers_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
