// The base of every collider: a shape on a scene object that takes part in
// contacts, triggers and queries. Colliders on or under an object with a
// RigidBody are parts of that body; the others are static.
//
// A collider joins the physics world while its object is active and it is
// enabled, and leaves when disabled or destroyed; it is placed at the next
// step or query, so a builder may still move its object after adding it.
// Its fields (shape size, center, isTrigger, friction, bounciness), its
// object's layer and scale, and its offset from its body are read when it is
// placed: after changing them, disable and enable it again.
// A static collider is placed where its object is when it joins; to move one,
// call SyncPose() after moving it, or give the object a kinematic RigidBody.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

namespace engine {

class RigidBody;
class PhysicsWorld;
struct PhysicsShape;
struct PhysicsColliderEntry;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;     // reports overlaps instead of colliding
  glm::vec3 center{0.0f};     // offset of the shape in the object's local space
  float friction = 0.6f;      // sliding friction (the two sides' values are averaged)
  float bounciness = 0.0f;    // restitution 0..1 (averaged like friction)
  // A trigger under a body that also meets other triggers under bodies flagged the same
  // (two vehicles' sensing volumes); triggers otherwise never report each other.
  bool meetsTriggers = false;

  // The nearest enabled RigidBody on this object or a parent, or null.
  RigidBody* attachedRigidbody() const;
  // The world-space box around the shape; a point at the object's position
  // while the collider is not in the world.
  Bounds bounds() const;
  // Re-reads the pose of a static collider after its object moved.
  void SyncPose();
  // True while the collider takes part in the physics world.
  bool inWorld() const { return entry_ != nullptr; }
  // When it first joined its world, counting from 1 (0: never joined); breaks ties in queries.
  std::uint64_t joinOrder() const { return order_; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // Builds this kind's shape at a world scale (implemented on the physics backend).
  virtual std::unique_ptr<PhysicsShape> CreateShape(const glm::vec3& scale) const = 0;

 private:
  friend class PhysicsWorld;
  PhysicsColliderEntry* entry_ = nullptr;
  std::uint64_t order_ = 0;  // join order in its world, 1-based; 0 before it first joined
};

}  // namespace engine
