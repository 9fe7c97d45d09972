#include "content/Icons.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace content {
namespace {

constexpr int kSize = 64;
constexpr int kSamples = 4;  // per axis, for soft edges

using Polygon = std::vector<glm::vec2>;

bool Inside(const Polygon& poly, glm::vec2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const glm::vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// White where the point lies in an odd number of the shapes (so a shape inside another cuts a hole).
engine::Texture Paint(const std::string& name, const std::vector<Polygon>& shapes) {
  engine::Texture t = engine::Texture::Filled(name, kSize, kSize, 0xFFFFFF00);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const glm::vec2 p{(x + (sx + 0.5f) / kSamples) / kSize, (y + (sy + 0.5f) / kSamples) / kSize};
          int inside = 0;
          for (const Polygon& s : shapes) inside += Inside(s, p) ? 1 : 0;
          hits += inside % 2;
        }
      const auto alpha = static_cast<std::uint32_t>(255 * hits / (kSamples * kSamples));
      t.Set(x, y, 0xFFFFFF00u | alpha);
    }
  return t;
}

Polygon Mirrored(Polygon p) {
  for (glm::vec2& v : p) v.x = 1.0f - v.x;
  return p;
}

// An arrow pointing left: a head and a shaft, in the unit square (y down).
const Polygon kArrowLeft = {{0.12f, 0.5f}, {0.5f, 0.16f}, {0.5f, 0.38f}, {0.88f, 0.38f},
                            {0.88f, 0.62f}, {0.5f, 0.62f}, {0.5f, 0.84f}};
// The warning triangle: an outer triangle, a hole, and the inner solid triangle.
const Polygon kOuter = {{0.5f, 0.08f}, {0.94f, 0.88f}, {0.06f, 0.88f}};
const Polygon kHole = {{0.5f, 0.3f}, {0.76f, 0.77f}, {0.24f, 0.77f}};
const Polygon kInner = {{0.5f, 0.43f}, {0.64f, 0.69f}, {0.36f, 0.69f}};

}  // namespace

const Icons& ButtonIcons() {
  static const Icons icons{Paint("IconArrowLeft", {kArrowLeft}), Paint("IconArrowRight", {Mirrored(kArrowLeft)}),
                           Paint("IconHazard", {kOuter, kHole, kInner})};
  return icons;
}

}  // namespace content
