#include "engine/physics/RayGroup.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {

RayGroup::RayGroup(PhysicsWorld& world, std::span<const glm::vec3> origins, const glm::vec3& direction, float length)
    : world_(world) {
  const float d = glm::length(direction);
  if (origins.empty() || !(d > 1e-9f) || !(length > 0)) return;
  const glm::vec3 reach = direction / d * length;
  glm::vec3 lo = origins.front(), hi = origins.front();
  for (const glm::vec3& o : origins) {
    lo = glm::min(lo, glm::min(o, o + reach));
    hi = glm::max(hi, glm::max(o, o + reach));
  }
  // A little room: the rays' own ends are computed again when they are cast.
  const glm::vec3 pad(0.01f);
  world_.OpenRayGroup(lo - pad, hi + pad);
}

}  // namespace engine
