// A box collider: an axis-aligned box in its object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // full edge lengths in local units (scaled by the transform)

 protected:
  std::unique_ptr<PhysicsShape> CreateShape(const glm::vec3& scale) const override;
};

}  // namespace engine
