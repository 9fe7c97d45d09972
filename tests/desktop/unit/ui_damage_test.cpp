// Which parts of the cached UI picture are drawn again: only tiles whose triangles changed
// (in look, place or order) since the last frame, all of it on the first frame and on a new
// screen size; and where the picture covers anything at all.
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/ui/UIDamage.h"

namespace {

using app::PixelRect;

struct Tri {
  glm::vec2 low, high;
  std::uint64_t look;
};

std::vector<PixelRect> Frame(app::UIDamage& damage, const std::vector<Tri>& tris, glm::ivec2 screen = {128, 96}) {
  damage.Begin(screen);
  for (const Tri& t : tris) damage.Add(t.low, t.high, t.look);
  return damage.Finish();
}

TEST(UIDamage, RedrawsOnlyTheTilesThatChanged) {
  // 32-pixel tiles on a 128 x 96 screen: 4 x 3.
  const std::vector<Tri> panel = {{{0, 0}, {64, 32}, 1}, {{70, 70}, {80, 80}, 2}};
  struct Case {
    const char* what;
    std::vector<Tri> next;
    std::vector<PixelRect> redrawn;
  } cases[] = {
      {"the same picture", panel, {}},
      {"a label's text changed", {{{0, 0}, {64, 32}, 1}, {{70, 70}, {80, 80}, 3}}, {{{64, 64}, {96, 96}}}},
      {"a needle moved one tile right", {{{0, 0}, {64, 32}, 1}, {{100, 70}, {110, 80}, 2}}, {{{64, 64}, {128, 96}}}},
      {"drawn in another order", {{{70, 70}, {80, 80}, 2}, {{0, 0}, {64, 32}, 1}}, {}},  // no tile shares both
      {"a panel gone", {{{70, 70}, {80, 80}, 2}}, {{{0, 0}, {64, 32}}}},
      // Ending on a tile's edge does not reach into the next tile.
      {"a panel grown to the tile edge only", {{{0, 0}, {64, 64}, 1}, {{70, 70}, {80, 80}, 2}}, {{{0, 32}, {64, 64}}}},
  };
  for (const Case& c : cases) {
    app::UIDamage damage(32);
    EXPECT_EQ(Frame(damage, panel), (std::vector<PixelRect>{{{0, 0}, {128, 96}}})) << "first frame: all of it";
    EXPECT_EQ(Frame(damage, c.next), c.redrawn) << c.what;
  }
}

TEST(UIDamage, OrderWithinATileAndScreenSizeCount) {
  app::UIDamage damage(32);
  const std::vector<Tri> two = {{{0, 0}, {20, 20}, 1}, {{10, 10}, {30, 30}, 2}};
  Frame(damage, two);
  EXPECT_EQ(Frame(damage, {two[1], two[0]}), (std::vector<PixelRect>{{{0, 0}, {32, 32}}}))
      << "overlapping triangles swapped blend differently";
  EXPECT_EQ(Frame(damage, {two[1], two[0]}, {130, 96}), (std::vector<PixelRect>{{{0, 0}, {130, 96}}}))
      << "a new screen size, cut to the screen";
}

TEST(UIDamage, CoveredTilesMergeIntoRectangles) {
  app::UIDamage damage(32);
  // An L of tiles: the top row's two tiles, and the left column down to the bottom;
  // plus something wholly off screen, which covers nothing.
  Frame(damage, {{{0, 0}, {64, 10}, 1}, {{5, 40}, {20, 90}, 2}, {{-50, -50}, {-1, -1}, 3}});
  EXPECT_EQ(damage.covered(), (std::vector<PixelRect>{{{0, 0}, {64, 32}}, {{0, 32}, {32, 96}}}));
  Frame(damage, {});
  EXPECT_TRUE(damage.covered().empty()) << "a screen with no UI covers nothing";
}

}  // namespace
