/*
 * Builds a Bullet capsule along the chosen local axis from a scaled radius and end-to-end height.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/PhysicsShape.h"

namespace engine {

std::unique_ptr<PhysicsShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
  const int axis = std::clamp(direction, 0, 2);
  const glm::vec3 s = glm::abs(scale);
  // A capsule stays round, so the larger of the two cross-axis scales sets its radius.
  const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  const float r = std::max(std::fabs(radius) * across, 1e-4f);
  // Our height counts the end caps; Bullet's is the straight part only.
  const float straight = std::max(std::fabs(height) * s[axis] - 2.0f * r, 0.0f);
  auto out = std::make_unique<PhysicsShape>();
  if (axis == 0)
    out->shape = std::make_unique<btCapsuleShapeX>(r, straight);
  else if (axis == 1)
    out->shape = std::make_unique<btCapsuleShape>(r, straight);
  else
    out->shape = std::make_unique<btCapsuleShapeZ>(r, straight);
  // Cylinder plus one full sphere: radius 0.5 and height 2 leave a straight part of 1 and a volume
  // of about 1.31.
  out->volume = 3.14159265f * r * r * (straight + 4.0f / 3.0f * r);
  return out;
}

}  // namespace engine
