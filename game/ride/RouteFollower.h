// A planned route kept while the bus follows it: which leg the bus is on and
// the route still ahead of it, without asking the navigation mesh again.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

class RouteFollower {
 public:
  // Legs looked at past the current one each frame: far more than a bus covers in a frame,
  // few enough that a route doubling back on itself is not jumped along.
  static constexpr size_t kLookAhead = 4;

  // Takes a fresh plan (its corners, start to end); the bus is on its first leg.
  void Reset(const std::vector<glm::vec3>& corners);
  void Clear();
  bool empty() const { return corners_.size() < 2; }

  // Fills `ahead` with the route from `at`: `at` itself (at the route's height), then the
  // corners still ahead. False, leaving `ahead` alone, when `at` is more than `maxOff` metres
  // across from the route (measured flat) or there is no route.
  bool Ahead(glm::vec3 at, float maxOff, std::vector<glm::vec3>& ahead);

 private:
  std::vector<glm::vec3> corners_;
  size_t leg_ = 0;  // the bus is between corners_[leg_] and corners_[leg_ + 1]
};

}  // namespace game
