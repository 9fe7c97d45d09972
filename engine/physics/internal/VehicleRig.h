// The Bullet raycast vehicle behind the wheels of one body, and the ray
// caster its wheels use (engine .cpp files only).
#pragma once

#include <memory>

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

 private:
  btCollisionWorld& world_;
  const PhysicsLayers& layers_;
  const PhysicsBodyEntry& body_;
};

struct VehicleRig {
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
};

// Builds the vehicle for a body's wheels (the body must have its rigid body).
std::unique_ptr<VehicleRig> BuildVehicle(btDynamicsWorld& world, const PhysicsLayers& layers, PhysicsBodyEntry& body);

}  // namespace engine
