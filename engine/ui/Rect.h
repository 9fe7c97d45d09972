// An axis-aligned rectangle in canvas units or screen pixels (origin top left, y down).
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + w, y + h}; }
  Rect Scaled(float s) const { return {x * s, y * s, w * s, h * s}; }
  bool Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

}  // namespace engine
