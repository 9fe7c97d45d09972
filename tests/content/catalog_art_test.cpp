// Every catalog picture has its size, real content and (for rims) a transparent outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/BusCatalog.h"
#include "content/CatalogArt.h"
#include "content/CityCardArt.h"
#include "content/SteeringCatalog.h"
#include "content/city/CityLayout.h"

namespace content {
namespace {

// The texture is borrowed, not owned, so the catalog entries must stay alive and in place while a
// list of these is in use.
struct Expected {
  const engine::Texture* texture;
  int width, height;
  std::string what;
};

std::vector<Expected> AllCatalogTextures() {
  std::vector<Expected> all;
  for (const game::BusDataContainer& b : BusCatalog()) {
    all.push_back({&b.uIImage, 128, 64, b.busName + " card"});
    for (const auto& r : b.wheelRims) all.push_back({&r.sprite, 64, 64, b.busName + " rim"});
    for (const auto& s : b.stickers) all.push_back({&s.sprite, 64, 64, b.busName + " sticker"});
  }
  for (const auto& w : SteeringCatalog().GetSteeringData) all.push_back({&w.steeringimg, 64, 64, "wheel"});
  for (const auto& c : SteeringCatalog().GetInstrumentalClusters) all.push_back({&c.consoleImg, 128, 64, "cluster"});
  return all;
}

TEST(CatalogArt, EveryTextureHasItsSizeAndIsNotFlat) {
  for (const Expected& e : AllCatalogTextures()) {
    const engine::Texture& t = *e.texture;
    EXPECT_EQ(t.width, e.width) << e.what;
    EXPECT_EQ(t.height, e.height) << e.what;
    // Four bytes per pixel, so a 128 by 64 card needs 32768. This one is an ASSERT because the
    // loops below read every pixel and must not run on a short buffer.
    ASSERT_EQ(t.pixels.size(), static_cast<std::size_t>(t.width) * t.height * 4) << e.what;
    // Not flat, and not one stray pixel on a plain ground: no colour covers 90 %.
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) ++counts[t.Get(x, y)];
    int dominant = 0;
    for (const auto& [colour, n] : counts) dominant = std::max(dominant, n);
    // Multiplying before dividing matters in whole numbers, as 9 / 10 alone is 0. For a 64 by 64
    // picture the limit is 4096 * 9 / 10 = 3686, so its commonest colour may cover 3685 pixels at
    // most.
    EXPECT_LT(dominant, t.width * t.height * 9 / 10) << e.what;
  }
}

TEST(CatalogArt, DesignsDifferAndRepeatExactly) {
  // The list holds function pointers of one shared type; a painter with another signature can't
  // join it. Calling make(1) twice compares two separate paintings, which catches any randomness
  // or state kept between calls.
  for (auto make : {&RimArt, &StickerArt, &SteeringWheelArt, &ClusterArt}) {
    EXPECT_EQ(make(1).pixels, make(1).pixels);
    EXPECT_NE(make(0).pixels, make(1).pixels);
    EXPECT_NE(make(1).pixels, make(2).pixels);
  }
  // Cards follow the paint, and the articulated bus is drawn differently.
  EXPECT_NE(BusCardArt("a", {1, 0, 0, 1}, false).pixels, BusCardArt("a", {0, 0, 1, 1}, false).pixels);
  // Name and paint are equal here, so only the last argument can make the difference.
  EXPECT_NE(BusCardArt("a", {1, 0, 0, 1}, false).pixels, BusCardArt("a", {1, 0, 0, 1}, true).pixels);
}

TEST(CatalogArt, RimsAndWheelsAreTransparentOutsideAndOpaqueInside) {
  for (int design = 0; design < kRimDesigns; ++design) {
    const engine::Texture rim = RimArt(design);
    // The lowest byte of a pixel is its alpha. The four corners of the 64 by 64 square lie outside
    // the round rim and must be fully clear, while the centre pixel below must be fully opaque.
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(rim.Get(x, y) & 0xFF, 0u) << design;
    EXPECT_EQ(rim.Get(32, 32) & 0xFF, 0xFFu) << design;
  }
  for (int design = 0; design < kSteeringWheelDesigns; ++design)
    EXPECT_EQ(SteeringWheelArt(design).Get(0, 0) & 0xFF, 0u) << design;
}

}  // namespace
}  // namespace content

namespace content {
namespace {

// Packs in the order the pixels are read, red in the top byte and alpha in the lowest, so results
// compare directly with Get. Alpha is forced to 255 whatever c.a holds. Channels must lie in 0 to
// 1, or they spill into their neighbours: {1, 0.5, 0} gives 255, 128 and 0, as 127.5 rounds up,
// hence 0xFF8000FF.
std::uint32_t Rgba(engine::Color c) {
  const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | 0xFF;
}

// City cards: each skyline is painted in its own city's wall and street colours, and no two match.
TEST(CityCardArt, EachSkylineIsPaintedInItsCitysColours) {
  std::vector<std::vector<std::uint8_t>> seen;
  for (const std::string& city : CityNames()) {
    const CityPalette& palette = CityPaletteOf(city);
    // Each city gets the same last argument, so differences between the pictures come from the
    // name and the palette.
    const engine::Texture t = CitySkylineArt(city, palette, 7);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) colours.insert(t.Get(x, y));
    // The match is exact, so at least one pixel must carry the street colour unblended and opaque.
    EXPECT_TRUE(colours.count(Rgba(palette.asphalt))) << city;
    int walls = 0;
    for (const engine::Color& wall : palette.buildings) walls += colours.count(Rgba(wall)) ? 1 : 0;
    // A skyline need not use its whole palette; two wall entries found among its pixels are
    // enough.
    EXPECT_GE(walls, 2) << city;
    // Comparing with the earlier pictures only still covers each pair of cities once.
    for (const auto& other : seen) EXPECT_NE(other, t.pixels) << city;
    seen.push_back(t.pixels);
  }
}

}  // namespace
}  // namespace content
