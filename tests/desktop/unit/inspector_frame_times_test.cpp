// The inspector's frame-time ring and the figures written beside its graph.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/desktop/inspector/FrameTimeHistory.h"

namespace {

using app::FrameTimeHistory;
using app::Percentile;

// The expected values follow from the position fraction * (count - 1) in the sorted list. For four
// values at 0.5 that is 1.5, halfway between 2 and 3, so 2.5; for {0, 10} at 0.99 it is 0.99, so
// 9.9. An empty list gives 0.
TEST(InspectorFrameTimes, PercentileInterpolatesBetweenSortedNeighbours) {
  std::vector<float> hundred;  // 100 down to 0, unsorted as frames come
  for (int i = 100; i >= 0; --i) hundred.push_back(static_cast<float>(i));
  struct Case {
    const char* name;
    std::vector<float> values;
    float fraction;
    float expected;
  };
  const Case cases[] = {
      {"empty", {}, 0.5f, 0.0f},
      {"one value", {7}, 0.99f, 7.0f},
      {"odd count median is the middle", {9, 1, 5}, 0.5f, 5.0f},
      {"even count median averages the middle two", {4, 1, 3, 2}, 0.5f, 2.5f},
      {"0.99 of 101 values is the 100th", hundred, 0.99f, 99.0f},
      {"0.99 between the last two", {0, 10}, 0.99f, 9.9f},
      {"fractions past the ends clamp", {3, 8}, 1.5f, 8.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Percentile(c.values, c.fraction), c.expected, 1e-4f);
  }
}

TEST(InspectorFrameTimes, RingKeepsTheNewestFramesOldestFirstAndSkipsBadTimes) {
  FrameTimeHistory h(4);
  h.Push(1);
  // Negative, NaN and infinite times are dropped without using a slot, so only 1 and 2 are held
  // before the loop below.
  h.Push(-5);
  h.Push(std::numeric_limits<float>::quiet_NaN());
  h.Push(std::numeric_limits<float>::infinity());
  h.Push(2);
  EXPECT_EQ(h.Ordered(), (std::vector<float>{1, 2}));
  EXPECT_EQ(h.offset(), 0u);
  // Six good times have now gone into four slots, so 1 and 2 are overwritten.
  for (float ms : {3.0f, 4.0f, 5.0f, 6.0f}) h.Push(ms);
  ASSERT_EQ(h.size(), 4u);
  EXPECT_EQ(h.Ordered(), (std::vector<float>{3, 4, 5, 6}));
  // The plot reads the raw ring from the offset round: the same order.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(h.data()[(h.offset() + i) % 4], 3.0f + static_cast<float>(i));
}

TEST(InspectorFrameTimes, SummaryRateFollowsAboutTheLastSecond) {
  FrameTimeHistory h(240);
  // With no frames there is no time to divide by, and the rate must be 0.
  EXPECT_EQ(h.Summary().fps, 0.0f);
  for (int i = 0; i < 100; ++i) h.Push(100.0f);  // ten slow seconds, then a fast second and a half
  for (int i = 0; i < 140; ++i) h.Push(10.0f);
  const app::FrameTimeSummary s = h.Summary();
  // The last second holds 100 frames of 10 ms. Averaging all 240 frames over their 11.4 seconds
  // would give only about 21.
  EXPECT_NEAR(s.fps, 100.0f, 0.5f);
  EXPECT_NEAR(s.medianMs, 10.0f, 1e-4f);
  // Unlike the rate, the median and this figure cover the whole ring: 140 of 240 frames are fast,
  // so the median is 10, but the slowest 100 still set the 99th percentile.
  EXPECT_NEAR(s.p99Ms, 100.0f, 1e-4f);

  FrameTimeHistory steady(240);
  for (int i = 0; i < 240; ++i) steady.Push(1000.0f / 60.0f);
  EXPECT_NEAR(steady.Summary().fps, 60.0f, 0.1f);
}

}  // namespace
