/*
 * Covers a rectangle with a grid of equal box colliders, drawn as well when a material is given.
 */
#include "content/Ground.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace content {

void BuildGround(engine::SceneObject& parent, glm::vec2 centre, glm::vec2 size,
                 std::shared_ptr<engine::Material> material, float tile) {
  // Rounded up so that no tile exceeds the limit: 500 with tile 200 gives 3 tiles of about 167.
  const int nx = std::max(1, static_cast<int>(std::ceil(size.x / tile)));
  const int nz = std::max(1, static_cast<int>(std::ceil(size.y / tile)));
  const glm::vec2 step{size.x / nx, size.y / nz};
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < nz; ++j) {
      engine::SceneObject& o = parent.engine().CreateObject("groundTile", &parent);
      // Half a step in from the rectangle's corner gives the tile's centre; at y -0.5 a box 1 high
      // tops out at 0.
      const glm::vec2 c = centre - size * 0.5f + step * glm::vec2(i + 0.5f, j + 0.5f);
      o.transform().localPosition = {c.x, -0.5f, c.y};
      auto& box = o.AddComponent<engine::BoxCollider>();
      box.size = {step.x, 1, step.y};
      box.friction = 1.0f;
      if (material) {
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.mesh = engine::PrimitiveMesh::Box;
        r.material = material;
        r.isStatic = true;
        r.castShadows = false;  // the floor itself: nothing lies under it
        o.transform().localScale = {1, 1, 1};
        // The renderer draws the unit box scaled by the transform; the collider has its own size.
        o.transform().localScale = {step.x, 1, step.y};
        // The scale now holds the tile's size; keeping it here too would apply it twice.
        box.size = {1, 1, 1};
      }
    }
}

}  // namespace content
