/*
 * Ties a collider's enabled state to its entry in the physics world, and reads its bounds from
 * that entry or else from the transform.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace engine {

Collider::~Collider() = default;

RigidBody* Collider::attachedRigidbody() const {
  // A disabled body is passed over, so an enabled one further up can still be found.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (RigidBody* rb = t->object().GetComponent<RigidBody>(); rb && rb->enabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  // With mode None an entry has no bounds to give.
  if (entry_ && entry_->mode != ColliderMode::None) return PhysicsWorld::Impl::EntryBoundsOf(*entry_);
  const glm::vec3 p = transform().TransformPoint(center);
  return {p, p};
}

void Collider::SyncPose() {
  if (entry_) engine().physics().SyncStaticPose(*this);
}

void Collider::OnEnable() { engine().physics().AddCollider(*this); }
void Collider::OnDisable() { engine().physics().RemoveCollider(*this); }

}  // namespace engine
