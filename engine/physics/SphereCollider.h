// A sphere collider.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // local units; scaled by the largest axis of the transform's scale

 protected:
  std::unique_ptr<PhysicsShape> CreateShape(const glm::vec3& scale) const override;
};

}  // namespace engine
