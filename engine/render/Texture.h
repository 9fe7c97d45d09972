// An RGBA picture in memory: card pictures, rim and sticker textures, and
// whatever the desktop renderer uploads. Procedural, so no asset files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, rows top to bottom, RGBA

  // Makes a texture of the given size filled with one colour.
  static Texture Filled(std::string name, int width, int height, std::uint32_t rgba);
  // Writes one pixel; rgba is 0xRRGGBBAA. Out-of-range coordinates are ignored.
  void Set(int x, int y, std::uint32_t rgba);
  // Reads one pixel as 0xRRGGBBAA; out of range reads 0.
  std::uint32_t Get(int x, int y) const;
};

}  // namespace engine
