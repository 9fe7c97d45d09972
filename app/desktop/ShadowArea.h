// Where the still city's sun shadows were last drawn, and when they must be
// drawn again: the camera's shadowed square moved a quarter of its side's
// half, its size changed, or the still city itself changed. No GL here.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace app {

class ShadowArea {
 public:
  // True when the square centred on `centre` with this half side needs the still shadows drawn afresh.
  bool NeedsRedraw(glm::vec3 centre, float halfSide) const {
    if (!valid_ || halfSide != halfSide_) return true;
    return glm::length(glm::vec2(centre.x - centre_.x, centre.z - centre_.z)) > halfSide * 0.25f;
  }
  // The still shadows are now drawn around this square.
  void Drawn(glm::vec3 centre, float halfSide) {
    centre_ = centre;
    halfSide_ = halfSide;
    valid_ = true;
  }
  // The still city or the map changed: the next frame draws them again.
  void Invalidate() { valid_ = false; }
  glm::vec3 centre() const { return centre_; }

 private:
  bool valid_ = false;
  glm::vec3 centre_{0.0f};
  float halfSide_ = 0;
};

}  // namespace app
