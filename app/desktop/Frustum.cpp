#include "app/desktop/Frustum.h"

#include <glm/geometric.hpp>

namespace app {

Frustum::Frustum(const glm::mat4& m) {
  // Each plane is the fourth row of the matrix plus or minus one of the others.
  auto row = [&m](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const glm::vec4 w = row(3);
  planes_ = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
  for (glm::vec4& p : planes_) {
    const float length = glm::length(glm::vec3(p));
    if (length > 0) p /= length;
  }
}

bool Frustum::MayContain(glm::vec3 centre, float radius) const {
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

}  // namespace app
