// What a ray query reports, and whether queries see trigger colliders.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;  // valid until the end of the frame it was found in
  glm::vec3 point{0.0f};         // world point where the ray met the collider
  glm::vec3 normal{0.0f};        // surface normal there (unit, world)
  float distance = 0;            // metres from the ray's origin
};

}  // namespace engine
