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

// Nearest solid surface under a wheel that the body may stand on. Boxes (all of
// a city's fixed colliders and most body parts, in batches) are met with an exact
// slab test in the box's frame; other shapes go through Bullet's own ray test.
// A wheel casts four to six rays a step, so this is most of a car's physics cost.
class GroundRay : public btBroadphaseRayCallback {
 public:
  GroundRay(const btVector3& from, const btVector3& to, const WheelRaycaster& caster)
      : from_(from), to_(to), caster_(caster) {
    // What the broadphase's box tests read: the unit direction's inverse and the length.
    btVector3 d = to - from;
    m_lambda_max = d.length();
    if (m_lambda_max > 0) d /= m_lambda_max;
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = d[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0;
    }
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (caster_.Stands(o)) Shape(o, o->getCollisionShape(), o->getWorldTransform());
    return true;
  }
  // One object found beforehand (already known to be ground), skipped when its box misses the ray.
  void Candidate(btCollisionObject* o) {
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    if (!p) return;
    btScalar enter = 0;
    const btVector3 bounds[2] = {p->m_aabbMin, p->m_aabbMax};
    if (!btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, enter, 0, m_lambda_max) &&
        !TestPointAgainstAabb2(p->m_aabbMin, p->m_aabbMax, from_))
      return;
    Shape(o, o->getCollisionShape(), o->getWorldTransform());
  }

  bool hit() const { return object_ != nullptr; }
  btCollisionObject* object() const { return object_; }
  btScalar fraction() const { return fraction_; }
  const btVector3& normal() const { return normal_; }

 private:
  void Shape(btCollisionObject* o, const btCollisionShape* shape, const btTransform& pose) {
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      Box(o, *static_cast<const btBoxShape*>(shape), pose);
    } else if (shape->isCompound()) {
      Compound(o, *static_cast<const btCompoundShape*>(shape), pose);
    } else {
      btCollisionWorld::ClosestRayResultCallback ray(from_, to_);
      ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // precise on very large shapes
      ray.m_closestHitFraction = fraction_;
      btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
      a.setOrigin(from_);
      b.setOrigin(to_);
      btCollisionWorld::rayTestSingle(a, b, o, shape, pose, ray);
      if (ray.hasHit() && ray.m_closestHitFraction < fraction_) Take(o, ray.m_closestHitFraction, ray.m_hitNormalWorld);
    }
  }

  void Compound(btCollisionObject* o, const btCompoundShape& compound, const btTransform& pose) {
    struct Leaves : btDbvt::ICollide {
      GroundRay* ray;
      btCollisionObject* object;
      const btCompoundShape* compound;
      const btTransform* pose;
      void Process(const btDbvtNode* leaf) override {
        const int i = leaf->dataAsInt;
        ray->Shape(object, compound->getChildShape(i), *pose * compound->getChildTransform(i));
      }
    };
    Leaves leaves;
    leaves.ray = this;
    leaves.object = o;
    leaves.compound = &compound;
    leaves.pose = &pose;
    if (const btDbvt* tree = compound.getDynamicAabbTree(); tree && tree->m_root) {
      btDbvt::rayTest(tree->m_root, pose.invXform(from_), pose.invXform(to_), leaves);
      return;
    }
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      Shape(o, compound.getChildShape(i), pose * compound.getChildTransform(i));
  }

  // Entry of the segment into the box (its margin included, as Bullet's own test has it).
  void Box(btCollisionObject* o, const btBoxShape& box, const btTransform& pose) {
    const btVector3 a = pose.invXform(from_), b = pose.invXform(to_);
    const btVector3 d = b - a;
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
      if (d[i] == btScalar(0)) {
        if (a[i] < -half[i] || a[i] > half[i]) return;
        continue;
      }
      const btScalar inv = btScalar(1) / d[i];
      btScalar t0 = (-half[i] - a[i]) * inv, t1 = (half[i] - a[i]) * inv;
      btScalar s = -1;  // the face met first: -half when moving up the axis
      if (t0 > t1) {
        std::swap(t0, t1);
        s = 1;
      }
      if (t0 > enter) {
        enter = t0;
        axis = i;
        side = s;
      }
      leave = std::min(leave, t1);
      if (enter > leave) return;
    }
    if (axis < 0 || !(enter < fraction_)) return;  // starts inside the box, or no nearer than what we have
    btVector3 n(0, 0, 0);
    n[axis] = side;
    Take(o, enter, pose.getBasis() * n);
  }

  void Take(btCollisionObject* o, btScalar fraction, const btVector3& normal) {
    object_ = o;
    fraction_ = fraction;
    normal_ = normal;
  }

  btVector3 from_, to_;
  const WheelRaycaster& caster_;
  btCollisionObject* object_ = nullptr;
  btScalar fraction_ = 1;
  btVector3 normal_{0, 1, 0};
};

}  // namespace

bool WheelRaycaster::Stands(const btCollisionObject* o) const {
  if (o == body_.rb.get() || !o->hasContactResponse()) return false;
  const auto* r = static_cast<const OwnerRecord*>(o->getUserPointer());
  return r && !r->trigger && layers_.LayersCollide(r->layer, body_.record.layer);
}

void WheelRaycaster::Prepare(const btRaycastVehicle& vehicle) {
  // The box around every wheel's ray as Bullet will cast it: from the hard point
  // down the suspension by its rest length and the wheel's radius.
  const btTransform& chassis = body_.rb->getCenterOfMassTransform();
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (int i = 0; i < vehicle.getNumWheels(); ++i) {
    const btWheelInfo& w = vehicle.getWheelInfo(i);
    const btVector3 from = chassis * w.m_chassisConnectionPointCS;
    const btVector3 to = from + chassis.getBasis() * w.m_wheelDirectionCS * (w.getSuspensionRestLength() + w.m_wheelsRadius);
    lo.setMin(from);
    lo.setMin(to);
    hi.setMax(from);
    hi.setMax(to);
  }
  const btVector3 pad(0.05f, 0.05f, 0.05f);
  struct Collect : btBroadphaseAabbCallback {
    const WheelRaycaster* caster;
    std::vector<btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (caster->Stands(o)) out->push_back(o);
      return true;
    }
  } collect;
  collect.caster = this;
  collect.out = &candidates_;
  candidates_.clear();
  world_.getBroadphase()->aabbTest(lo - pad, hi + pad, collect);
  prepared_ = true;
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  GroundRay ray(from, to, *this);
  if (prepared_)
    for (btCollisionObject* o : candidates_) ray.Candidate(o);
  else
    world_.getBroadphase()->rayTest(from, to, ray);
  if (!ray.hit()) return nullptr;
  result.m_hitPointInWorld = from.lerp(to, ray.fraction());
  result.m_hitNormalInWorld = ray.normal().normalized();
  result.m_distFraction = ray.fraction();
  return ray.object();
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
