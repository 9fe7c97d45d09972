/*
 * Builds the Bullet sphere and its volume from the radius and the object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/PhysicsShape.h"

namespace engine {

std::unique_ptr<PhysicsShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  // Radius 0.5 under scale (1, -3, 2) gives 1.5; the floor avoids an empty shape.
  const float r = std::max(std::fabs(radius) * std::max({s.x, s.y, s.z}), 1e-4f);
  auto out = std::make_unique<PhysicsShape>();
  out->shape = std::make_unique<btSphereShape>(r);
  out->volume = 4.18879f * r * r * r;
  return out;
}

}  // namespace engine
