// Wireframes of the physics shapes, in world space, placed and sized the way
// the physics world places them: at the object's position plus the scaled
// centre offset, turned with the object, the shape sized by its world scale.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Collider;
}

namespace app {

struct Segment {
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};
};

// Line pieces per full circle of spheres and capsules.
constexpr int kCircleSegments = 24;

// The twelve edges of a box of half sizes `half` turned by `rotation` about `centre`.
void AppendBoxLines(glm::vec3 centre, const glm::quat& rotation, glm::vec3 half, std::vector<Segment>& out);
// The outline of a collider of any kind (box, sphere, capsule, mesh); nothing for an unknown kind.
void AppendColliderLines(const engine::Collider& collider, std::vector<Segment>& out);

}  // namespace app
