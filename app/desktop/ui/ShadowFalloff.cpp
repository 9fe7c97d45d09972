/*
 * Computes a quarter-corner shadow by turning each texel's distance from the top-left into an
 * alpha.
 */
#include "app/desktop/ui/ShadowFalloff.h"

#include <algorithm>
#include <cmath>

namespace app {

engine::Texture MakeShadowFalloff(int size, float solid) {
  size = std::max(size, 2);
  // The cap keeps the divisor 1 - solid at 0.05 or more.
  solid = std::clamp(solid, 0.0f, 0.95f);
  engine::Texture t = engine::Texture::Filled("ShadowFalloff", size, size, 0x00000000U);
  const float last = static_cast<float>(size - 1);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float r = std::hypot(static_cast<float>(x), static_cast<float>(y)) / last;
      const float d = std::clamp((r - solid) / (1.0f - solid), 0.0f, 1.0f);
      const float s = d * d * (3.0f - 2.0f * d);  // smoothstep: no hard ring at either end
      // Alpha sits in the low byte, which ShadowAtlas::Fill reads back with 0xFF.
      const auto alpha = static_cast<std::uint32_t>(std::lround((1.0f - s) * 255.0f));
      t.Set(x, y, alpha);
    }
  return t;
}

}  // namespace app
