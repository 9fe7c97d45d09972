// A static triangle-mesh collider (roads, kerbs, building shells). It never
// becomes part of a RigidBody: under a body it is left out of the world.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  std::vector<glm::vec3> vertices;      // local space
  std::vector<std::uint32_t> indices;  // three per triangle

 protected:
  std::unique_ptr<PhysicsShape> CreateShape(const glm::vec3& scale) const override;
};

}  // namespace engine
