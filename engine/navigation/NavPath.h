// The result of a path query: the corner points to drive through, start to end.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class NavPathStatus {
  Complete,  // reaches the target
  Partial,   // ends at the reachable point nearest the target
  Invalid,   // no path (no mesh, or a point too far from it)
};

struct NavPath {
  std::vector<glm::vec3> corners;
  NavPathStatus status = NavPathStatus::Invalid;

  // Sum of the straight lengths between consecutive corners.
  float Length() const;
  // Drops the corners, keeping their storage.
  void Clear() {
    corners.clear();
    status = NavPathStatus::Invalid;
  }
};

}  // namespace engine
