// Following a kept route: the nearest of the next few legs, and the route ahead from there.
#include "game/ride/RouteFollower.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace game {
namespace {

struct OnLeg {
  float off;       // flat distance from the leg
  float height;    // the leg's height where `at` drops onto it
};

OnLeg DropOnto(glm::vec3 at, glm::vec3 a, glm::vec3 b) {
  const glm::vec2 p(at.x, at.z), s(a.x, a.z), e(b.x, b.z);
  const glm::vec2 d = e - s;
  const float len2 = glm::dot(d, d);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - s, d) / len2, 0.0f, 1.0f) : 0.0f;
  return {glm::distance(p, s + t * d), a.y + t * (b.y - a.y)};
}

}  // namespace

void RouteFollower::Reset(const std::vector<glm::vec3>& corners) {
  corners_.assign(corners.begin(), corners.end());
  leg_ = 0;
}

void RouteFollower::Clear() {
  corners_.clear();
  leg_ = 0;
}

bool RouteFollower::Ahead(glm::vec3 at, float maxOff, std::vector<glm::vec3>& ahead) {
  if (empty()) return false;
  const size_t lastLeg = corners_.size() - 2;
  size_t best = leg_;
  OnLeg bestOn = DropOnto(at, corners_[leg_], corners_[leg_ + 1]);
  for (size_t k = leg_ + 1; k <= std::min(lastLeg, leg_ + kLookAhead); ++k) {
    const OnLeg on = DropOnto(at, corners_[k], corners_[k + 1]);
    // Ties go to the later leg: at a corner, the corner just passed is behind.
    if (on.off <= bestOn.off) {
      best = k;
      bestOn = on;
    }
  }
  if (bestOn.off > maxOff) return false;
  leg_ = best;
  ahead.clear();
  ahead.push_back({at.x, bestOn.height, at.z});
  ahead.insert(ahead.end(), corners_.begin() + static_cast<std::ptrdiff_t>(leg_ + 1), corners_.end());
  return true;
}

}  // namespace game
