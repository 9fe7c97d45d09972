/*
 * Answers reads of velocity and centre of mass from the Bullet body while it is live, and from the
 * component's own fields otherwise. Forces, torques and moves only gather in pending_ until the
 * next step, while a new velocity or a wake-up reaches a live body at once.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsEntries.h"

namespace engine {

using physics_internal::ToBt;
using physics_internal::ToGlm;

namespace {
// An entry alone is not enough: until its Bullet body exists and is in the world, callers get null
// and use their fallback.
btRigidBody* LiveBody(PhysicsBodyEntry* e) { return e && e->rb && e->inWorld ? e->rb.get() : nullptr; }
}  // namespace

RigidBody::~RigidBody() = default;

glm::vec3 RigidBody::velocity() const {
  if (btRigidBody* rb = LiveBody(entry_)) return ToGlm(rb->getLinearVelocity());
  return velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& v) {
  velocity_ = v;
  if (btRigidBody* rb = LiveBody(entry_); rb && !isKinematic) {
    rb->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so without this the new velocity would have no effect
    // until something else woke it.
    rb->activate(true);
  }
}

glm::vec3 RigidBody::angularVelocity() const {
  if (btRigidBody* rb = LiveBody(entry_)) return ToGlm(rb->getAngularVelocity());
  return angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& w) {
  angularVelocity_ = w;
  if (btRigidBody* rb = LiveBody(entry_); rb && !isKinematic) {
    rb->setAngularVelocity(ToBt(w));
    rb->activate(true);
  }
}

glm::vec3 RigidBody::GetPointVelocity(const glm::vec3& worldPoint) const {
  // Adds the spin's share, w x r: turning at 2 rad/s about +Y, a point 3 m along +X from the
  // centre gains (0, 0, -6) m/s.
  return velocity() + glm::cross(angularVelocity(), worldPoint - WorldCenterOfMass());
}

void RigidBody::AddForce(const glm::vec3& f, ForceMode mode) {
  // Each mode has its own sum because mass and step length enter each differently; calls between
  // steps add up.
  switch (mode) {
    case ForceMode::Force: pending_.force += f; break;
    case ForceMode::Acceleration: pending_.acceleration += f; break;
    case ForceMode::Impulse: pending_.impulse += f; break;
    case ForceMode::VelocityChange: pending_.deltaV += f; break;
  }
}

// The vector is turned with the rotation at the time of the call, so a later turn does not
// redirect it.
void RigidBody::AddRelativeForce(const glm::vec3& f, ForceMode mode) { AddForce(transform().rotation() * f, mode); }

void RigidBody::AddForceAtPosition(const glm::vec3& f, const glm::vec3& worldPoint, ForceMode mode) {
  AddForce(f, mode);
  AddTorque(glm::cross(worldPoint - WorldCenterOfMass(), f), mode);
}

void RigidBody::AddTorque(const glm::vec3& t, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pending_.torque += t; break;
    case ForceMode::Acceleration: pending_.angularAcceleration += t; break;
    case ForceMode::Impulse: pending_.torqueImpulse += t; break;
    case ForceMode::VelocityChange: pending_.deltaW += t; break;
  }
}

void RigidBody::AddRelativeTorque(const glm::vec3& t, ForceMode mode) { AddTorque(transform().rotation() * t, mode); }

void RigidBody::MovePosition(const glm::vec3& p) { pending_.movePosition = p; }
// A later call replaces an earlier one, unlike forces, which add up.
void RigidBody::MoveRotation(const glm::quat& q) { pending_.moveRotation = glm::normalize(q); }

glm::vec3 RigidBody::WorldCenterOfMass() const {
  if (btRigidBody* rb = LiveBody(entry_)) return ToGlm(rb->getCenterOfMassPosition());
  // With no centre known from an entry or the field, the object's origin serves.
  const glm::vec3 local = entry_ ? entry_->com : centerOfMass.value_or(glm::vec3(0.0f));
  return transform().position() + transform().rotation() * local;
}

bool RigidBody::IsSleeping() const {
  btRigidBody* rb = LiveBody(entry_);
  return rb && !rb->isActive();
}

void RigidBody::WakeUp() {
  if (btRigidBody* rb = LiveBody(entry_)) rb->activate(true);
}

void RigidBody::OnEnable() { engine().physics().AddBody(*this); }
void RigidBody::OnDisable() { engine().physics().RemoveBody(*this); }

}  // namespace engine
