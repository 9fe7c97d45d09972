// Opens a ray group for a scope around the segments of a few parallel rays
// (a traffic car's three look-ahead rays), so they share one broadphase walk.
#pragma once

#include <span>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class RayGroup {
 public:
  RayGroup(PhysicsWorld& world, std::span<const glm::vec3> origins, const glm::vec3& direction, float length);
  ~RayGroup() { world_.CloseRayGroup(); }
  RayGroup(const RayGroup&) = delete;
  RayGroup& operator=(const RayGroup&) = delete;

 private:
  PhysicsWorld& world_;
};

}  // namespace engine
