// The Bullet side of a PhysicsWorld: the dynamics world, the entries of the
// colliders, bodies and wheels in it, and the step's phases (engine .cpp files only).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/ContactReports.h"
#include "engine/physics/internal/PhysicsEntries.h"

namespace engine {

// Decides which pairs Bullet looks at: no static-static, no trigger-trigger,
// no pair within one body, none between layers that do not collide.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsLayers& layers) : layers_(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  // The same rule for two owner records.
  static bool Wanted(const OwnerRecord& a, const OwnerRecord& b, const PhysicsLayers& layers);

 private:
  const PhysicsLayers& layers_;
};

struct PhysicsWorld::Impl {
  Impl(PhysicsWorld& owner, Log* log);
  ~Impl();

  // Brings Bullet up to date with joins, leaves and field changes.
  void Sync();
  // What a query needs of it: colliders placed and filtered as they are now. Body field
  // changes (mass, kinematic) wait for the step, so a query costs nothing per body.
  // True when it changed what is placed (an open ray group is then out of date).
  bool SyncForQuery();
  // Phases of Step.
  void BeforeStep(float dt);
  void AfterStep(float dt);
  // The nearest body in the world on this object or above it.
  static PhysicsBodyEntry* FindBody(const SceneObject& o);
  // Passes the wheels' fields and controls to Bullet before a step.
  static void ApplyWheelControls(PhysicsBodyEntry& body, float dt);
  // Copies grounding, spin and pose back to the wheels after a step.
  static void ReadWheelStates(PhysicsBodyEntry& body, float dt);
  // Pose of a collider's shape in world space.
  static btTransform ColliderWorldPose(const Collider& c);
  // Bounds of a placed entry.
  static Bounds EntryBoundsOf(const PhysicsColliderEntry& e);
  // Marks a collider entry, or a wheel, for the next sync.
  void QueueCollider(PhysicsColliderEntry& e);
  void QueueWheel(PhysicsWheel& w);
  // Moves a batched collider's shape to where its collider is now.
  void MoveBatched(PhysicsColliderEntry& e);
  // The collider a collision object and child index stand for, or null.
  static Collider* Resolve(const btCollisionObject* object, int childIndex);

  PhysicsWorld& owner;
  Log* log;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  ContactReports reports;

  std::vector<std::unique_ptr<PhysicsColliderEntry>> colliders;
  // Batches by area cell, trigger kind, layer, friction and bounciness.
  using BatchKey = std::tuple<int, int, bool, int, float, float>;
  std::map<BatchKey, std::unique_ptr<StaticBatch>> batches;
  std::vector<std::unique_ptr<PhysicsBodyEntry>> bodies;
  std::vector<PhysicsWheel*> wheels;
  // What changed since the last sync; only these are looked at again, so a car
  // taken from a pool costs its own parts, not the city's thousands of statics.
  std::vector<PhysicsColliderEntry*> changedColliders;
  std::vector<PhysicsBodyEntry*> joinedBodies;
  std::vector<PhysicsWheel*> changedWheels;
  bool bodiesLeft = false;
  bool topologyDirty = false;
  std::uint64_t nextOrder = 1;
  std::uint64_t nextSerial = 0;
  std::uint64_t nextWheelOrder = 0;
  std::uint32_t layersVersion = 0;
  // The open ray group: its bounds and what the broadphase held there.
  struct RayGroup {
    bool open = false;
    btVector3 lo, hi;
    std::vector<btCollisionObject*> candidates;
  } rayGroup;

 private:
  void DropLeftBodies();
  void QueueJoinedBodies();
  void PlaceColliders(std::vector<std::unique_ptr<PhysicsColliderEntry>>& left);
  void AssignWheels();
  void Unplace(PhysicsColliderEntry& e);
  void Place(PhysicsColliderEntry& e, PhysicsBodyEntry* body);
  void RebuildBody(PhysicsBodyEntry& b);
  void Batch(PhysicsColliderEntry& e);
  void Unbatch(PhysicsColliderEntry& e);
  void RebuildVehicle(PhysicsBodyEntry& b);
  void RefilterAllPairs();
  void Warn(const char* text) const;
};

}  // namespace engine
