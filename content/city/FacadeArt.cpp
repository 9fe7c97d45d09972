// Facade pictures painted with whole-pixel rectangles: cheap, crisp when
// mipmapped, and no files.
#include "content/city/FacadeArt.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace content {
namespace {

constexpr int kSize = 64;

constexpr std::uint32_t kWall = 0xFFFFFFFF;
constexpr std::uint32_t kWallShade = 0xD8D8D8FF;   // sills, lintels, pilasters: the wall colour, darker
constexpr std::uint32_t kWallLight = 0xF4F4F4FF;
constexpr std::uint32_t kFrame = 0xE8E8E8FF;       // window frames, tinted with the wall
constexpr std::uint32_t kGlassTop = 0x4A5A6EFF;    // sky reflected in the upper panes
constexpr std::uint32_t kGlass = 0x27303CFF;
constexpr std::uint32_t kMullion = 0x8A8E94FF;

void Fill(engine::Texture& t, int x0, int y0, int x1, int y1, std::uint32_t c) {
  for (int y = std::max(y0, 0); y < std::min(y1, t.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, t.width); ++x) t.Set(x, y, c);
}

// A pane of glass, lighter at the top where it mirrors the sky.
void Glass(engine::Texture& t, int x0, int y0, int x1, int y1) {
  const int split = y0 + (y1 - y0) * 2 / 5;
  Fill(t, x0, y0, x1, split, kGlassTop);
  Fill(t, x0, split, x1, y1, kGlass);
}

// Rows run top to bottom: the storey's floor is the picture's bottom row.
engine::Texture GlassStorey() {
  auto t = engine::Texture::Filled("FacadeGlass", kSize, kSize, kMullion);
  Glass(t, 3, 3, 61, 54);
  Fill(t, 31, 3, 33, 54, kMullion);
  Fill(t, 0, 54, kSize, kSize, kWallShade);  // the floor slab's edge, tinted
  return t;
}

engine::Texture BrickStorey() {
  auto t = engine::Texture::Filled("FacadeBrick", kSize, kSize, kWall);
  for (int y = 0; y < kSize; y += 4) Fill(t, 0, y, kSize, y + 1, kWallShade);  // mortar courses
  Fill(t, 17, 8, 47, 12, kWallLight);   // lintel
  Fill(t, 18, 12, 46, 50, kFrame);
  Glass(t, 20, 14, 44, 48);
  Fill(t, 31, 14, 33, 48, kFrame);
  Fill(t, 20, 30, 44, 32, kFrame);
  Fill(t, 15, 50, 49, 54, kWallLight);  // sill
  return t;
}

engine::Texture RibbonStorey() {
  auto t = engine::Texture::Filled("FacadeRibbon", kSize, kSize, kWall);
  Fill(t, 0, 18, kSize, 46, kFrame);
  Glass(t, 0, 20, kSize, 44);
  for (int x = 0; x < kSize; x += 16) Fill(t, x, 20, x + 2, 44, kFrame);
  Fill(t, 0, 46, kSize, 50, kWallShade);
  return t;
}

engine::Texture StuccoStorey() {
  auto t = engine::Texture::Filled("FacadeStucco", kSize, kSize, kWall);
  Fill(t, 20, 14, 44, 46, kFrame);
  Glass(t, 22, 16, 42, 44);
  Fill(t, 12, 14, 20, 46, kWallShade);  // shutters
  Fill(t, 44, 14, 52, 46, kWallShade);
  for (int y = 16; y < 46; y += 4) {
    Fill(t, 12, y, 20, y + 1, kWallLight);
    Fill(t, 44, y, 52, y + 1, kWallLight);
  }
  Fill(t, 18, 46, 46, 49, kWallLight);
  return t;
}

engine::Texture ClassicStorey() {
  auto t = engine::Texture::Filled("FacadeClassic", kSize, kSize, kWall);
  Fill(t, 0, 0, 4, kSize, kWallShade);  // pilasters between bays
  Fill(t, 60, 0, kSize, kSize, kWallShade);
  Fill(t, 0, 0, kSize, 3, kWallShade);  // string course under the storey above
  Fill(t, 18, 7, 46, 11, kWallShade);   // cornice over the window
  Fill(t, 20, 11, 44, 52, kFrame);
  Glass(t, 22, 13, 42, 50);
  Fill(t, 31, 13, 33, 50, kFrame);
  Fill(t, 16, 50, 48, 53, kMullion);    // balcony rail
  for (int x = 17; x < 48; x += 4) Fill(t, x, 53, x + 1, 60, kMullion);
  Fill(t, 16, 60, 48, 62, kWallShade);  // balcony slab
  return t;
}

engine::Texture Shops() {
  auto t = engine::Texture::Filled("FacadeShops", kSize, kSize, kWallShade);
  // Awning stripes (red and cream, left as they are by the tint's lighter walls).
  for (int x = 0; x < kSize; x += 8) {
    Fill(t, x, 4, x + 4, 16, 0xB8383AFF);
    Fill(t, x + 4, 4, x + 8, 16, 0xF2ECE0FF);
  }
  Fill(t, 0, 16, kSize, 18, 0x3A3A3AFF);  // the awning's shadow
  Fill(t, 4, 20, 60, 62, 0x505458FF);     // shop front frame
  Glass(t, 6, 22, 38, 58);
  Fill(t, 6, 40, 38, 58, 0x6E5A44FF);     // goods on shelves behind the glass
  for (int x = 8; x < 36; x += 6) Fill(t, x, 44, x + 4, 50, 0xC99A52FF);
  Fill(t, 42, 22, 58, 62, 0x2A2F36FF);    // door
  Fill(t, 44, 24, 56, 44, kGlassTop);
  Fill(t, 54, 46, 56, 50, 0xC8C8C8FF);    // handle
  Fill(t, 0, 62, kSize, kSize, 0x8C8C8CFF);  // step
  return t;
}

engine::Texture Entrance() {
  auto t = engine::Texture::Filled("FacadeEntrance", kSize, kSize, kWallShade);
  Fill(t, 10, 8, 54, 64, 0x3A3F46FF);
  Glass(t, 14, 12, 31, 60);
  Glass(t, 33, 12, 50, 60);
  Fill(t, 28, 34, 31, 38, 0xD0D0D0FF);
  Fill(t, 33, 34, 36, 38, 0xD0D0D0FF);
  return t;
}

}  // namespace

const FacadeArt& Facades() {
  static const FacadeArt art = [] {
    FacadeArt a;
    a.storeys = {GlassStorey(), BrickStorey(), RibbonStorey(), StuccoStorey(), ClassicStorey()};
    a.shops = Shops();
    a.entrance = Entrance();
    return a;
  }();
  return art;
}

}  // namespace content
