// A capsule collider: a cylinder with half-sphere ends along one local axis.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // local units
  float height = 2.0f;  // full length including both ends, local units (at least 2 * radius)
  int direction = 1;    // the long axis: 0 = X, 1 = Y, 2 = Z

 protected:
  std::unique_ptr<PhysicsShape> CreateShape(const glm::vec3& scale) const override;
};

}  // namespace engine
