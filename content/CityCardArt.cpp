#include "content/CityCardArt.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "content/city/CityLayout.h"

namespace content {
namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 128;

std::uint32_t Pack(engine::Color c) {
  const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

engine::Color Shade(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1.0f}; }

void FillRect(engine::Texture& t, int x0, int y0, int x1, int y1, engine::Color c) {
  const std::uint32_t rgba = Pack(c);
  for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) t.Set(x, y, rgba);
}

}  // namespace

engine::Texture CitySkylineArt(std::string_view city, const CityPalette& palette, std::uint32_t seed) {
  engine::Texture t = engine::Texture::Filled("Skyline " + std::string(city), kWidth, kHeight, 0x000000FF);
  // Evening sky: warm at the horizon, the city's ground colour lending its tint.
  const engine::Color top{0.22f, 0.36f, 0.62f, 1}, horizon = Mix({0.98f, 0.72f, 0.45f, 1}, palette.ground, 0.25f);
  const int street = kHeight - 18;  // where the buildings stand
  for (int y = 0; y < street; ++y) FillRect(t, 0, y, kWidth, y + 1, Mix(top, horizon, static_cast<float>(y) / street));

  std::mt19937 random(seed);
  const auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
  // Heights in metres map to pixels so the tallest city fills the sky and a low one stays low.
  const float pixelsPerMetre = 0.75f;
  // Two rows: paler buildings behind, the full colours in front.
  for (int row = 0; row < 2; ++row) {
    const float haze = row == 0 ? 0.45f : 0.0f;
    int x = -static_cast<int>(uniform(0, 12));
    while (x < kWidth) {
      const int w = static_cast<int>(uniform(14, 30));
      const float metres = uniform(palette.minHeight, palette.maxHeight) * (row == 0 ? 1.15f : 1.0f);
      const int h = std::max(8, static_cast<int>(metres * pixelsPerMetre + 14));
      const engine::Color wall = palette.buildings.empty()
                                     ? engine::Color{0.7f, 0.7f, 0.7f, 1}
                                     : palette.buildings[random() % palette.buildings.size()];
      const engine::Color face = Mix(wall, horizon, haze);
      const int y0 = street - h;
      FillRect(t, x, y0, x + w, street, face);
      FillRect(t, x + w - 3, y0, x + w, street, Shade(face, 0.8f));  // the side in shade
      if (row == 1)
        for (int wy = y0 + 4; wy + 3 < street - 2; wy += 6)
          for (int wx = x + 3; wx + 3 < x + w - 3; wx += 5)
            FillRect(t, wx, wy, wx + 3, wy + 3, (random() % 3 == 0) ? engine::Color{1.0f, 0.88f, 0.55f, 1} : Shade(face, 0.62f));
      x += w + static_cast<int>(uniform(0, row == 0 ? 2 : 6));
    }
  }
  // The street in front: sidewalk, asphalt and its lane paint.
  FillRect(t, 0, street, kWidth, street + 4, palette.sidewalk);
  FillRect(t, 0, street + 4, kWidth, kHeight, palette.asphalt);
  for (int x = 6; x < kWidth; x += 28) FillRect(t, x, street + 10, x + 14, street + 12, palette.paint);
  return t;
}

}  // namespace content
