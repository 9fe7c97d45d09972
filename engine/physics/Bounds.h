// An axis-aligned box in world space (the bounds of a collider).
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  // Centre of the box.
  glm::vec3 center() const { return (min + max) * 0.5f; }
  // Full size along each axis.
  glm::vec3 size() const { return max - min; }
  // Half the size along each axis.
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  // True when the point lies inside or on the box.
  bool Contains(const glm::vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
  // True when the two boxes overlap or touch.
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
};

}  // namespace engine
