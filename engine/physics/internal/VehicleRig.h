// The Bullet raycast vehicle behind the wheels of one body, and the ray
// caster its wheels use (engine .cpp files only).
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

struct PhysicsBodyEntry;
class PhysicsLayers;

// Casts wheel rays against solid colliders the body's layer collides with,
// never the body itself nor triggers.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btCollisionWorld& world, const PhysicsLayers& layers, const PhysicsBodyEntry& body)
      : world_(world), layers_(layers), body_(body) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
  // Finds once what the vehicle's wheel rays this step may meet (one broadphase
  // query instead of one per wheel); the rays until Done() test only those.
  void Prepare(const btRaycastVehicle& vehicle);
  void Done() { prepared_ = false; }
  // Whether a collision object is ground the body may stand on.
  bool Stands(const btCollisionObject* o) const;

 private:
  btCollisionWorld& world_;
  const PhysicsLayers& layers_;
  const PhysicsBodyEntry& body_;
  std::vector<btCollisionObject*> candidates_;
  bool prepared_ = false;
};

struct VehicleRig {
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
};

// Builds the vehicle for a body's wheels (the body must have its rigid body).
std::unique_ptr<VehicleRig> BuildVehicle(btDynamicsWorld& world, const PhysicsLayers& layers, PhysicsBodyEntry& body);

}  // namespace engine
