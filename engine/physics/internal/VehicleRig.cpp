// Wheels on Bullet's raycast vehicle: building it, passing the wheels'
// fields and controls in before a step and reading their state after it.
#include "engine/physics/internal/VehicleRig.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsEntries.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace engine {

using physics_internal::ToBt;
using physics_internal::ToGlm;

namespace {

// Closest solid hit that the body may stand on.
struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
  GroundRay(const btVector3& from, const btVector3& to, const PhysicsLayers& layers, const PhysicsBodyEntry& body)
      : ClosestRayResultCallback(from, to), layers_(layers), body_(body) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // precise on very large boxes
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == body_.rb.get() || !o->hasContactResponse()) return false;
    const auto* r = static_cast<const OwnerRecord*>(o->getUserPointer());
    return r && !r->trigger && layers_.LayersCollide(r->layer, body_.record.layer);
  }
  const PhysicsLayers& layers_;
  const PhysicsBodyEntry& body_;
};

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  GroundRay ray(from, to, layers_, body_);
  world_.rayTest(from, to, ray);
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

std::unique_ptr<VehicleRig> BuildVehicle(btDynamicsWorld& world, const PhysicsLayers& layers, PhysicsBodyEntry& b) {
  auto rig = std::make_unique<VehicleRig>();
  rig->raycaster = std::make_unique<WheelRaycaster>(world, layers, b);
  btRaycastVehicle::btVehicleTuning tuning;
  rig->vehicle = std::make_unique<btRaycastVehicle>(tuning, b.rb.get(), rig->raycaster.get());
  rig->vehicle->setCoordinateSystem(0, 1, 2);  // right X, up Y, forward Z
  const Transform& bt = b.body->transform();
  const glm::quat inv = glm::inverse(bt.rotation());
  for (PhysicsWheel* w : b.wheels) {
    const glm::vec3 attach = inv * (w->transform().position() - bt.position()) - b.com;
    // Axle -X makes Bullet's rolling direction +Z.
    rig->vehicle->addWheel(ToBt(attach), btVector3(0, -1, 0), btVector3(-1, 0, 0), w->suspensionDistance, w->radius,
                           tuning, attach.z > 0);
  }
  return rig;
}

void PhysicsWorld::Impl::ApplyWheelControls(PhysicsBodyEntry& b, float dt) {
  btRaycastVehicle& v = *b.vehicle->vehicle;
  const float mass = b.rb->getInvMass() > 0 ? 1.0f / b.rb->getInvMass() : 1.0f;
  for (size_t i = 0; i < b.wheels.size(); ++i) {
    const PhysicsWheel& w = *b.wheels[i];
    const int idx = static_cast<int>(i);
    btWheelInfo& info = v.getWheelInfo(idx);
    const float radius = std::max(w.radius, 0.01f);
    const float travel = std::max(w.suspensionDistance, 0.0f);
    // Bullet's spring and damper are per unit of chassis mass.
    info.m_wheelsRadius = radius;
    info.m_suspensionRestLength1 = travel;
    info.m_maxSuspensionTravelCm = travel * 100.0f;
    info.m_suspensionStiffness = w.suspensionSpring / mass;
    info.m_wheelsDampingCompression = w.suspensionDamper / mass;
    info.m_wheelsDampingRelaxation = w.suspensionDamper / mass;
    info.m_maxSuspensionForce = 1e9f;  // the spring itself is the limit
    info.m_frictionSlip = PhysicsWheel::kBaseFrictionSlip * std::max(w.sidewaysFriction, 0.0f);
    info.m_rollInfluence = std::clamp(w.rollInfluence, 0.0f, 1.0f);
    v.setSteeringValue(glm::radians(w.steerAngle), idx);

    // Drive and brake as forces at the contact; the brake first cancels the motor.
    const float load = info.m_raycastInfo.m_isInContact ? std::max(info.m_wheelsSuspensionForce, 0.0f) : 0.0f;
    float drive = w.motorTorque / radius;
    float brake = std::max(w.brakeTorque, 0.0f) / radius;
    if (brake > 0 && drive != 0) {
      const float cancel = std::min(brake, std::fabs(drive));
      drive -= std::copysign(cancel, drive);
      brake -= cancel;
    }
    const float grip = PhysicsWheel::kBaseFrictionSlip * std::max(w.forwardFriction, 0.0f) * load;
    drive = std::clamp(drive, -grip, grip);
    brake = std::min(brake, grip);
    v.applyEngineForce(drive, idx);
    // Bullet's brake is the most impulse per step that resists the rolling.
    v.setBrake((brake + PhysicsWheel::kRollingResistance * load) * dt, idx);
  }
}

void PhysicsWorld::Impl::ReadWheelStates(PhysicsBodyEntry& b, float dt) {
  btRaycastVehicle& v = *b.vehicle->vehicle;
  for (size_t i = 0; i < b.wheels.size(); ++i) {
    PhysicsWheel& w = *b.wheels[i];
    const int idx = static_cast<int>(i);
    btWheelInfo& info = v.getWheelInfo(idx);
    // Recomputing the pose clears Bullet's contact flag; the next step's grip reads it.
    const bool contact = info.m_raycastInfo.m_isInContact;
    v.updateWheelTransform(idx, false);
    info.m_raycastInfo.m_isInContact = contact;
    w.grounded_ = contact;
    w.rpm_ = info.m_deltaRotation / dt * 60.0f / 6.28318531f;
    const float rest = info.m_suspensionRestLength1;
    w.compression_ = rest > 0 ? std::clamp(1.0f - info.m_raycastInfo.m_suspensionLength / rest, 0.0f, 1.0f) : 0.0f;
    w.posePosition_ = ToGlm(info.m_worldTransform.getOrigin());
    w.poseRotation_ = glm::normalize(ToGlm(info.m_worldTransform.getRotation()));
    w.hasPose_ = true;
  }
}

}  // namespace engine
