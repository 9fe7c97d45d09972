// When the still city's shadows are drawn again: on the first frame, when the shadowed square
// has moved more than a quarter of its half side, when its size changes, and when the city did.
#include <gtest/gtest.h>

#include "app/desktop/ShadowArea.h"

namespace {

TEST(ShadowArea, RedrawsOnlyWhenTheSquareMovedFarOrChanged) {
  app::ShadowArea area;
  EXPECT_TRUE(area.NeedsRedraw({0, 0, 0}, 60)) << "nothing drawn yet";
  area.Drawn({100, 0, 100}, 60);

  struct Case {
    glm::vec3 centre;
    float halfSide;
    bool redraw;
  } cases[] = {
      {{100, 0, 100}, 60, false},
      {{110, 0, 108}, 60, false},   // 12.8 m: within 15 m
      {{100, 40, 100}, 60, false},  // height does not move the square
      {{116, 0, 100}, 60, true},    // 16 m along x
      {{100, 0, 84}, 60, true},     // 16 m along z
      {{100, 0, 100}, 80, true},    // another graphics level's size
  };
  for (const Case& c : cases)
    EXPECT_EQ(area.NeedsRedraw(c.centre, c.halfSide), c.redraw) << c.centre.x << "," << c.centre.z << " " << c.halfSide;

  area.Invalidate();
  EXPECT_TRUE(area.NeedsRedraw({100, 0, 100}, 60)) << "the still city changed";
}

}  // namespace
