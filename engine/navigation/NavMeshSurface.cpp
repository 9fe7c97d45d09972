// Collects the drivable boxes of a world into navigation input.
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

NavGeometry CollectSurfaces(World& world) {
  NavGeometry geometry;
  for (SceneObject* object : world.Objects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& c : object->components()) {
      auto* surface = dynamic_cast<NavMeshSurface*>(c.get());
      if (surface && surface->enabled()) geometry.AddBox(object->transform().LocalToWorld(), surface->centre, surface->size);
    }
  }
  return geometry;
}

}  // namespace engine
