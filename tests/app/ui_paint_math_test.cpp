// The painter's arithmetic: how tints apply to faces, how a turned element's
// points move about its pivot, and which part of a filled image shows.
#include <gtest/gtest.h>

#include "app/desktop/ui/PaintMath.h"

namespace {

using app::Spin;
using engine::Color;
using engine::Rect;

void ExpectNear(glm::vec2 a, glm::vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(UIPaintMath, ButtonAndToggleFaces) {
  const Color face{1.0f, 0.5f, 0.2f, 0.8f};
  const Color pressed{0.5f, 0.5f, 0.5f, 1.0f};
  const Color disabled{1.0f, 1.0f, 1.0f, 0.5f};
  EXPECT_EQ(app::ButtonFace(face, true, false, pressed, disabled), face);
  EXPECT_EQ(app::ButtonFace(face, true, true, pressed, disabled), (Color{0.5f, 0.25f, 0.1f, 0.8f}));
  // Not interactable wins over pressed: a dead button never looks pushed.
  EXPECT_EQ(app::ButtonFace(face, false, true, pressed, disabled), (Color{1.0f, 0.5f, 0.2f, 0.4f}));
  const Color on{0, 1, 0, 1}, off{0.3f, 0.3f, 0.3f, 1};
  EXPECT_EQ(app::ToggleFace(face, true, on, off), (Color{0, 1, 0, 0.8f}));
  EXPECT_EQ(app::ToggleFace(face, false, on, off), (Color{0.3f, 0.3f, 0.3f, 0.8f}));
  EXPECT_EQ(app::PackColor({1, 0, 0, 0.5f}), 0x800000FFu);  // ImGui packs ABGR
}

TEST(UIPaintMath, PositiveTurnsAreCounterClockwiseOnScreen) {
  const glm::vec2 pivot{100, 100};
  struct Case {
    float degrees;
    glm::vec2 from, to;
  };
  const Case cases[] = {
      {90, {110, 100}, {100, 90}},    // right of the pivot goes up (screen y down)
      {90, {100, 90}, {90, 100}},     // above goes left
      {-90, {110, 100}, {100, 110}},  // clockwise: right goes down
      {180, {110, 95}, {90, 105}},
      {0, {123, 45}, {123, 45}},
  };
  for (const Case& c : cases) ExpectNear(app::Rotate(c.from, Spin{pivot, c.degrees}), c.to);
  // The needle turns about its bottom centre.
  ExpectNear(app::PivotPoint(Rect{10, 20, 10, 96}, {0.5f, 1.0f}), {15, 116});
}

TEST(UIPaintMath, FilledImagesShowTheirFraction) {
  const Rect r{10, 20, 200, 40};
  struct Case {
    engine::ImageFill fill;
    float amount;
    Rect shown;
  };
  const Case cases[] = {
      {engine::ImageFill::Horizontal, 0.25f, {10, 20, 50, 40}},  // from the left
      {engine::ImageFill::Vertical, 0.25f, {10, 50, 200, 10}},   // from the bottom
      {engine::ImageFill::Horizontal, 1.7f, {10, 20, 200, 40}},  // clamped
      {engine::ImageFill::Vertical, -1.0f, {10, 60, 200, 0}},
      {engine::ImageFill::Simple, 0.1f, {10, 20, 200, 40}},      // simple images ignore it
  };
  for (const Case& c : cases) {
    const Rect s = app::FilledPart(r, c.fill, c.amount);
    EXPECT_FLOAT_EQ(s.x, c.shown.x);
    EXPECT_FLOAT_EQ(s.y, c.shown.y);
    EXPECT_FLOAT_EQ(s.w, c.shown.w);
    EXPECT_FLOAT_EQ(s.h, c.shown.h);
  }
  // A radial fill starts at the top and runs clockwise; a quarter ends at the right.
  const auto fan = app::RadialFan(Rect{0, 0, 100, 100}, 0.25f);
  ExpectNear(fan.front(), {50, 50});
  ExpectNear(fan[1], {50, 0});
  ExpectNear(fan.back(), {100, 50});
  EXPECT_EQ(app::RadialFan(Rect{0, 0, 100, 100}, 0.0f).size(), 1u);
}

TEST(UIPaintMath, RadiiAndAspectFitStayInsideTheRect) {
  const Rect pill{0, 0, 300, 30};
  EXPECT_FLOAT_EQ(app::CornerRadius(20, 0.5f, pill), 10.0f);
  EXPECT_FLOAT_EQ(app::CornerRadius(220, 1.0f, pill), 15.0f) << "no more than half the short side";
  const Rect fit = app::FitAspect(Rect{0, 0, 200, 100}, 50, 50);
  EXPECT_FLOAT_EQ(fit.x, 50);
  EXPECT_FLOAT_EQ(fit.w, 100);
  EXPECT_FLOAT_EQ(fit.h, 100);
}

}  // namespace
