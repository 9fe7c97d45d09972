/*
 * Builds the Bullet box for a scaled collider, together with its volume.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsShape.h"

namespace engine {

std::unique_ptr<PhysicsShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
  // Mirrored scales count as positive, and a flattened axis keeps a half extent of 1e-4.
  const glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(1e-4f));
  auto out = std::make_unique<PhysicsShape>();
  out->shape = std::make_unique<btBoxShape>(physics_internal::ToBt(half));
  out->volume = 8.0f * half.x * half.y * half.z;
  return out;
}

}  // namespace engine
