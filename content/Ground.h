// Flat ground for scenes: static boxes in tiles, because a single huge box
// makes the physics contacts near its surface imprecise far from its centre.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
class Material;
}  // namespace engine

namespace content {

// Lays tiles (at most `tile` metres a side) covering a rectangle centred at (x, z); top at y = 0.
void BuildGround(engine::SceneObject& parent, glm::vec2 centre, glm::vec2 size,
                 std::shared_ptr<engine::Material> material = nullptr, float tile = 200.0f);

}  // namespace content
