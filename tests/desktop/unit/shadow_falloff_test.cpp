// The picture panel shadows are cut from: black, solid round the corner
// texel, fading without a step to nothing one side away.
#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/ui/ShadowFalloff.h"

namespace {

int Alpha(const engine::Texture& t, int x, int y) { return static_cast<int>(t.Get(x, y) & 0xFFU); }

TEST(ShadowFalloffTest, IsSolidNearTheCornerAndFadesSmoothlyToNothingOneSideAway) {
  const int size = 32;
  const engine::Texture t = app::MakeShadowFalloff(size, 0.25f);
  ASSERT_EQ(t.width, size);
  ASSERT_EQ(t.height, size);
  ASSERT_EQ(t.pixels.size(), static_cast<size_t>(size * size * 4));

  const float last = size - 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      ASSERT_EQ(t.Get(x, y) >> 8, 0u) << "black at " << x << ", " << y;
      ASSERT_EQ(Alpha(t, x, y), Alpha(t, y, x)) << "round, not square";
      const float r = std::hypot(static_cast<float>(x), static_cast<float>(y)) / last;
      if (r <= 0.25f) {
        ASSERT_EQ(Alpha(t, x, y), 255) << x << ", " << y;
      } else if (r >= 1.0f) {
        ASSERT_EQ(Alpha(t, x, y), 0) << x << ", " << y;
      }
    }

  // Along the first row, the ring's side: never rising, and easing in and out so neither
  // end of the fade shows an edge.
  for (int x = 1; x < size; ++x) EXPECT_LE(Alpha(t, x, 0), Alpha(t, x - 1, 0)) << x;
  EXPECT_GE(Alpha(t, 9, 0), 250) << "just past the solid part";
  EXPECT_LE(Alpha(t, size - 2, 0), 5) << "just short of the edge";
  EXPECT_NEAR(Alpha(t, 19, 0), 128, 12) << "halfway through the fade";
}

TEST(ShadowFalloffTest, OutOfRangeArgumentsStillGiveAUsablePicture) {
  const engine::Texture tiny = app::MakeShadowFalloff(0, 0.5f);
  ASSERT_EQ(tiny.width, 2);
  ASSERT_EQ(tiny.height, 2);
  EXPECT_EQ(Alpha(tiny, 0, 0), 255);
  EXPECT_EQ(Alpha(tiny, 1, 0), 0);

  // All solid would leave no room to fade in (and divide by nothing): it still ends at zero.
  const engine::Texture hard = app::MakeShadowFalloff(16, 1.0f);
  EXPECT_EQ(Alpha(hard, 0, 0), 255);
  EXPECT_EQ(Alpha(hard, 15, 0), 0);
  EXPECT_EQ(Alpha(hard, 14, 0), 255);

  const engine::Texture soft = app::MakeShadowFalloff(16, -1.0f);
  EXPECT_EQ(Alpha(soft, 0, 0), 255);
  EXPECT_LT(Alpha(soft, 4, 0), 255) << "no solid part: the fade starts at the corner";
}

}  // namespace
