// Marks its object's box as a drivable surface for the navigation mesh.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/navigation/NavGeometry.h"

namespace engine {

class World;

class NavMeshSurface : public Component {
 public:
  glm::vec3 centre{0.0f};       // box centre in the object's space
  glm::vec3 size{1.0f, 0.1f, 1.0f};  // box size in the object's space
};

// The boxes of every active, enabled NavMeshSurface in the world, in world space (main thread).
NavGeometry CollectSurfaces(World& world);

}  // namespace engine
