// The six planes of a camera's (or the sun's) view volume, taken from its
// view-projection matrix, for throwing away what cannot be seen before it
// reaches the GPU.
#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace app {

class Frustum {
 public:
  // The volume a GL view-projection matrix maps into clip space (-w..w on every axis).
  explicit Frustum(const glm::mat4& viewProjection);
  // False only when the sphere lies wholly outside one of the planes.
  bool MayContain(glm::vec3 centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;  // xyz inward normal, w offset; normalised
};

}  // namespace app
