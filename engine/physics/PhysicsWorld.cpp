/*
 * Keeps a Bullet world in line with the scene's bodies, colliders and wheels. Joining and leaving
 * mostly record the change, and Sync runs at the start of a step or a count to take it up. Step
 * then feeds the game's moves and pushes to Bullet, simulates, writes poses back to the transforms
 * and gathers contacts, which wait for DispatchContacts. Entries and components point at each
 * other, so removal must cut both links.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/physics/internal/VehicleRig.h"

namespace engine {

using physics_internal::MakeTransform;
using physics_internal::ToBt;
using physics_internal::ToGlm;

namespace {

// Friction and bounciness of two sides are averaged, not multiplied.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Sides of 0.6 and 0.2 give 0.4, where a product would give 0.12.
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

bool IsZero(const glm::vec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// Drive or a steering change asks a sleeping wheeled body to wake.
bool WheelsWantToMove(const PhysicsBodyEntry& b) {
  const btRaycastVehicle& v = *b.vehicle->vehicle;
  // Wheel i here must be wheel i of the Bullet vehicle. Steering is compared exactly, in the
  // radians the vehicle holds, so even a tiny change counts.
  for (size_t i = 0; i < b.wheels.size(); ++i) {
    const PhysicsWheel& w = *b.wheels[i];
    if (w.motorTorque != 0 || glm::radians(w.steerAngle) != v.getWheelInfo(static_cast<int>(i)).m_steering) return true;
  }
  return false;
}

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& o, Log* l) : owner(o), log(l), filter(o.layers()) {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(ToBt(o.gravity()));
  world.setForceUpdateAllAabbs(false);  // only moving things need new boxes each step
  // These two callbacks are Bullet globals, shared by every physics world in the process.
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
}

PhysicsWorld::Impl::~Impl() {
  // Bullet's world holds raw pointers to these objects, so they are taken out before their owners
  // free them.
  for (auto& b : bodies) {
    if (b->inWorld) world.removeRigidBody(b->rb.get());
  }
  for (auto& e : colliders)
    if (e->object) world.removeCollisionObject(e->object.get());
  for (auto& [key, batch] : batches)
    if (batch->inWorld) world.removeCollisionObject(batch->object.get());
}

PhysicsWorld::PhysicsWorld(Log* log) : impl_(std::make_unique<Impl>(*this, log)) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive us must not reach back into a freed world.
  for (auto& e : impl_->colliders)
    if (e->collider) e->collider->entry_ = nullptr;
  for (auto& b : impl_->bodies)
    if (b->body) b->body->entry_ = nullptr;
  // Wheels keep their registration in their own fields; with registered_ false, a later
  // RemoveWheel returns at once.
  for (PhysicsWheel* w : impl_->wheels) {
    w->inWorld_ = false;
    w->registered_ = false;
    w->queued_ = false;
    w->body_ = nullptr;
  }
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.entry_) return;
  auto e = std::make_unique<PhysicsColliderEntry>();
  e->collider = &c;
  e->serial = impl_->nextSerial++;
  e->index = impl_->colliders.size();
  // Given once and kept when the collider leaves, so re-enabling does not change its place in
  // ties. The serial above is new on each join.
  if (c.order_ == 0) c.order_ = impl_->nextOrder++;
  c.entry_ = e.get();
  impl_->QueueCollider(*e);
  impl_->colliders.push_back(std::move(e));
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (!c.entry_) return;
  // The entry stays in the list without a collider until it is dealt with, so code walking the
  // list must check for null, as colliderCount does.
  c.entry_->collider = nullptr;
  c.entry_->record.collider = nullptr;
  impl_->QueueCollider(*c.entry_);
  c.entry_ = nullptr;
}

void PhysicsWorld::AddBody(RigidBody& b) {
  if (b.entry_) return;
  auto e = std::make_unique<PhysicsBodyEntry>();
  e->body = &b;
  b.entry_ = e.get();
  impl_->joinedBodies.push_back(e.get());
  impl_->bodies.push_back(std::move(e));
  impl_->topologyDirty = true;
}

void PhysicsWorld::RemoveBody(RigidBody& b) {
  PhysicsBodyEntry* e = b.entry_;
  if (!e) return;
  // Copies the simulated velocities into the component before the link is cut, so the last motion
  // is not lost with the entry.
  if (e->rb && e->inWorld) {
    b.velocity_ = ToGlm(e->rb->getLinearVelocity());
    b.angularVelocity_ = ToGlm(e->rb->getAngularVelocity());
  }
  e->body = nullptr;
  e->record.rigidbody = nullptr;
  b.entry_ = nullptr;
  impl_->bodiesLeft = true;
  impl_->topologyDirty = true;
}

void PhysicsWorld::AddWheel(PhysicsWheel& w) {
  if (w.registered_) return;
  w.registered_ = true;
  w.order_ = impl_->nextWheelOrder++;
  impl_->wheels.push_back(&w);
  impl_->QueueWheel(w);
}

void PhysicsWorld::RemoveWheel(PhysicsWheel& w) {
  if (!w.registered_) return;
  w.registered_ = false;
  // Unlike colliders and bodies, a wheel leaves the lists at once, since they hold raw pointers to
  // the component itself.
  std::erase(impl_->wheels, &w);
  if (w.queued_) {
    std::erase(impl_->changedWheels, &w);
    w.queued_ = false;
  }
  w.inWorld_ = false;
  if (PhysicsBodyEntry* b = w.body_) {
    std::erase(b->wheels, &w);
    // The Bullet vehicle still has the removed wheel, so its indices no longer match this list.
    b->wheelsDirty = true;
    w.body_ = nullptr;
  }
}

void PhysicsWorld::SyncStaticPose(Collider& c) {
  impl_->rayGroup.open = false;
  PhysicsColliderEntry* e = c.entry_;
  if (e && e->mode == ColliderMode::Batched) {
    impl_->MoveBatched(*e);
    return;
  }
  if (!e || e->mode != ColliderMode::Static || !e->object) return;
  e->object->setWorldTransform(Impl::ColliderWorldPose(c));
  // Bullet is told not to refresh every box each step, so a moved static object needs its own
  // refresh or the broadphase would keep finding it at its old place.
  impl_->world.updateSingleAabb(e->object.get());
}

std::size_t PhysicsWorld::colliderCount() {
  impl_->Sync();
  return static_cast<std::size_t>(std::count_if(impl_->colliders.begin(), impl_->colliders.end(), [](const auto& e) {
    return e->collider && e->mode != ColliderMode::None;
  }));
}

std::size_t PhysicsWorld::bodyCount() {
  impl_->Sync();
  return static_cast<std::size_t>(
      std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](const auto& b) { return b->body && b->inWorld; }));
}

void PhysicsWorld::Step(double dt) {
  const auto step = static_cast<float>(dt);
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(step > 0)) return;
  impl_->world.setGravity(ToBt(gravity_));
  impl_->rayGroup.open = false;
  impl_->Sync();
  impl_->BeforeStep(step);
  // With 0 substeps Bullet advances once by exactly this step instead of splitting it into its own
  // fixed steps.
  impl_->world.stepSimulation(step, 0);
  impl_->AfterStep(step);
  impl_->reports.Gather(impl_->dispatcher, layers_);
}

void PhysicsWorld::DispatchContacts() { impl_->reports.Dispatch(); }

// Prepares each live body in a fixed order: outside transform changes, requested moves, pushes and
// damping, followers, then the vehicle. A requested move comes after the teleport check and so
// wins over it.
void PhysicsWorld::Impl::BeforeStep(float dt) {
  const btVector3 g = ToBt(owner.gravity());
  for (auto& bp : bodies) {
    PhysicsBodyEntry& b = *bp;
    if (!b.inWorld || !b.body) continue;
    RigidBody& body = *b.body;
    btRigidBody& rb = *b.rb;
    const Transform& t = body.transform();
    RigidBody::Pending& pend = body.pending_;
    const bool kinematic = b.builtKinematic;

    // Game code moved the object since we last wrote it: teleport, keeping velocity.
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    if (p != b.lastPosition || q != b.lastRotation) {
      // Bullet places a body by its centre of mass: an unrotated object at (0, 1, 0) with com (0,
      // 0.5, 0) puts the body at (0, 1.5, 0).
      const btTransform pose = MakeTransform(p + q * b.com, q);
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      rb.activate(true);
      b.lastPosition = p;
      b.lastRotation = q;
    }
    if (pend.movePosition || pend.moveRotation) {
      const glm::quat rot = pend.moveRotation.value_or(ToGlm(rb.getWorldTransform().getRotation()));
      // Without a requested position, the object's own origin is recovered from the centre of
      // mass, so a rotation alone turns the body about that origin.
      const glm::vec3 origin =
          pend.movePosition.value_or(ToGlm(rb.getWorldTransform().getOrigin()) - ToGlm(rb.getWorldTransform().getRotation()) * b.com);
      const btTransform pose = MakeTransform(origin + rot * b.com, rot);
      rb.setWorldTransform(pose);  // kinematic: Bullet turns the move into velocity
      // A kinematic body keeps its old interpolation pose, because Bullet derives the velocity
      // from the difference between the two poses.
      if (!kinematic) rb.setInterpolationWorldTransform(pose);
      rb.activate(true);
      pend.movePosition.reset();
      pend.moveRotation.reset();
    }

    if (!kinematic) {
      rb.setGravity(body.useGravity ? g : btVector3(0, 0, 0));
      const btVector3 factor(body.freezeRotationX ? 0.0f : 1.0f, body.freezeRotationY ? 0.0f : 1.0f,
                             body.freezeRotationZ ? 0.0f : 1.0f);
      rb.setAngularFactor(factor);
      const bool pushed = !IsZero(pend.force) || !IsZero(pend.acceleration) || !IsZero(pend.impulse) ||
                          !IsZero(pend.deltaV) || !IsZero(pend.torque) || !IsZero(pend.angularAcceleration) ||
                          !IsZero(pend.torqueImpulse) || !IsZero(pend.deltaW);
      if (pushed) {
        // A sleeping body is not integrated, so it must be awake for the push to move it.
        rb.activate(true);
        rb.applyCentralForce(ToBt(pend.force));
        rb.applyTorque(ToBt(pend.torque));
        rb.applyCentralImpulse(ToBt(pend.impulse));
        rb.applyTorqueImpulse(ToBt(pend.torqueImpulse));
        // Accelerations ignore mass and go straight into velocity: 10 m/s² over a 0.02 s step adds
        // 0.2 m/s.
        rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(pend.deltaV + pend.acceleration * dt));
        // Setting the velocity directly bypasses Bullet's angular factor, so frozen axes are
        // masked by hand here.
        rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(pend.deltaW + pend.angularAcceleration * dt) * factor);
      }
      if (rb.isActive()) {
        // This form can slow a body but never reverse it: damping 2 over 0.5 s halves the speed.
        // Negative damping counts as 0.
        rb.setLinearVelocity(rb.getLinearVelocity() * (1.0f / (1.0f + std::max(body.linearDamping, 0.0f) * dt)));
        rb.setAngularVelocity(rb.getAngularVelocity() * (1.0f / (1.0f + std::max(body.angularDamping, 0.0f) * dt)));
      }
    }
    // Cleared for kinematic bodies too, so pushes they ignored do not pile up and act once they
    // turn dynamic.
    pend = {};

    // Records the motion going into the step, after pushes and damping but before the suspension
    // and the solver change it.
    b.preLinear = rb.getLinearVelocity();
    b.preAngular = rb.getAngularVelocity();
    b.preCenter = rb.getCenterOfMassPosition();
    // Followers are placed only now, when the body's pose for this step is final.
    for (PhysicsColliderEntry* e : b.followers) e->object->setWorldTransform(rb.getWorldTransform() * e->local);
    if (b.vehicle) {
      // Any drive or steering wakes the body; a sleeping one stays put on its springs.
      if (WheelsWantToMove(b)) rb.activate(true);
      // Before the step, not after it as a Bullet action would: the spring's
      // push and gravity then meet in the same step, so a body at rest reads
      // zero velocity.
      if (rb.isActive()) {
        ApplyWheelControls(b, dt);
        b.vehicle->raycaster->Prepare(*b.vehicle->vehicle);
        b.vehicle->vehicle->updateVehicle(dt);
        b.vehicle->raycaster->Done();
      }
    }
  }
}

void PhysicsWorld::Impl::AfterStep(float dt) {
  for (auto& bp : bodies) {
    PhysicsBodyEntry& b = *bp;
    if (!b.inWorld || !b.body) continue;
    btRigidBody& rb = *b.rb;
    if (rb.isActive()) {
      const btTransform& w = rb.getWorldTransform();
      const glm::quat q = glm::normalize(ToGlm(w.getRotation()));
      Transform& t = b.body->transform();
      // Takes off the rotated centre of mass offset that BeforeStep adds, turning the body's pose
      // back into the object's.
      t.SetPositionAndRotation(ToGlm(w.getOrigin()) - q * b.com, q);
      // Read back from the transform because its stored pose may round differently, and the exact
      // comparison in BeforeStep would then see a teleport.
      b.lastPosition = t.position();
      b.lastRotation = t.rotation();
    }
    // Runs for sleeping bodies as well, unlike the pose write above.
    if (b.vehicle) ReadWheelStates(b, dt);
  }
}

}  // namespace engine
