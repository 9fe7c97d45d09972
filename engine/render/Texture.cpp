/*
 * Fills, writes and reads pixels held as four bytes each, red first and alpha last. Set and Get
 * share one bounds check, one index formula and one byte order, so a colour written inside the
 * picture reads back unchanged.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture Texture::Filled(std::string name, int width, int height, std::uint32_t rgba) {
  Texture t;
  t.name = std::move(name);
  t.width = width;
  t.height = height;
  t.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) t.Set(x, y, rgba);
  return t;
}

void Texture::Set(int x, int y, std::uint32_t rgba) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // At width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  pixels[i + 0] = static_cast<std::uint8_t>(rgba >> 24);
  pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
  pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
  pixels[i + 3] = static_cast<std::uint8_t>(rgba);
}

std::uint32_t Texture::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return (std::uint32_t{pixels[i]} << 24) | (std::uint32_t{pixels[i + 1]} << 16) |
         (std::uint32_t{pixels[i + 2]} << 8) | pixels[i + 3];
}

}  // namespace engine
