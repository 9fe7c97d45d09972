// A scrolling row headless: the row lines its items up and fits its width, items slid out
// of the window neither draw nor take taps there, a drag across the row slides it without
// tapping the item it started on, the wheel slides the row under the pointer, and
// ScrollIntoView brings a far item in. The slide stops at either end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// A 400-unit window on a row of eight 100-unit buttons 20 apart (940 long), on a canvas
// drawn 1:1 (1920 x 1080 screen).
struct ScrollRowTest : ::testing::Test {
  Engine engine;
  SceneObject& canvasObject = engine.CreateObject("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  ScrollView* view = nullptr;
  HorizontalLayout* layout = nullptr;
  std::vector<Button*> items;
  std::vector<int> taps = std::vector<int>(8, 0);

  void SetUp() override {
    engine.input().SetScreenSize({1920, 1080});
    SceneObject& window = engine.CreateObject("window", &canvasObject);
    window.AddComponent<UIElement>().Place({0, 0}, {400, 300}, {400, 120});
    SceneObject& row = engine.CreateObject("row", &window);
    auto& rowRect = row.AddComponent<UIElement>();
    rowRect.sizeDelta = {400, 100};
    layout = &row.AddComponent<HorizontalLayout>();
    view = &window.AddComponent<ScrollView>();
    view->content = &rowRect;
    for (int i = 0; i < 8; ++i) {
      SceneObject& o = engine.CreateObject("item" + std::to_string(i), &row);
      auto& r = o.AddComponent<UIElement>();
      r.sizeDelta = {100, 100};
      r.raycastTarget = true;
      auto& b = o.AddComponent<Button>();
      b.onClick.AddListener([this, i] { ++taps[static_cast<size_t>(i)]; });
      items.push_back(&b);
    }
    layout->Arrange();
    engine.Step(0.02);
  }
  Rect RectOf(int i) const { return items[static_cast<size_t>(i)]->GetComponent<UIElement>()->ScreenRect(); }
  void Pointer(PointerPhase phase, glm::vec2 at) {
    engine.input().QueuePointer({phase, 1, at});
    engine.Step(0.02);
  }
  void Tap(glm::vec2 at) {
    Pointer(PointerPhase::Down, at);
    Pointer(PointerPhase::Up, at);
  }
};

TEST_F(ScrollRowTest, TheRowLinesItsItemsUpAndOnlyTheWindowShowsAndTakesTaps) {
  EXPECT_FLOAT_EQ(view->content->sizeDelta.x, 8 * 100 + 7 * 20);
  EXPECT_FLOAT_EQ(view->MaxOffset(), 940 - 400);
  EXPECT_FLOAT_EQ(RectOf(0).x, 200);  // the window's left edge
  EXPECT_FLOAT_EQ(RectOf(1).x - RectOf(0).x, 120);
  // Item 5 lies beyond the window: a tap where it is drawn reaches nothing of the row.
  const glm::vec2 hidden = RectOf(5).center();
  ASSERT_TRUE(items[5]->GetComponent<UIElement>()->ScreenClip().has_value());
  EXPECT_FALSE(items[5]->GetComponent<UIElement>()->ScreenClip()->Contains(hidden));
  Tap(hidden);
  EXPECT_EQ(taps[5], 0);
  Tap(RectOf(1).center());
  EXPECT_EQ(taps[1], 1);
}

TEST_F(ScrollRowTest, ADragSlidesTheRowAndTapsNothingButAStillPressTaps) {
  const glm::vec2 start = RectOf(2).center();
  Pointer(PointerPhase::Down, start);
  Pointer(PointerPhase::Move, start + glm::vec2(-5, 0));  // under the drag threshold: still a tap
  EXPECT_FLOAT_EQ(view->offset(), 0);
  Pointer(PointerPhase::Move, start + glm::vec2(-150, 0));
  Pointer(PointerPhase::Up, start + glm::vec2(-150, 0));
  EXPECT_GT(view->offset(), 100);
  EXPECT_EQ(taps[2], 0) << "a drag is not a tap";
  for (int t : taps) EXPECT_EQ(t, 0);
  // Dragging far past the end stops there.
  Pointer(PointerPhase::Down, RectOf(4).center());
  Pointer(PointerPhase::Move, RectOf(4).center() + glm::vec2(-2000, 0));
  Pointer(PointerPhase::Up, RectOf(4).center() + glm::vec2(-2000, 0));
  EXPECT_FLOAT_EQ(view->offset(), view->MaxOffset());
}

TEST_F(ScrollRowTest, TheWheelSlidesTheRowUnderThePointerAndScrollIntoViewReachesAnyItem) {
  const glm::vec2 inside = RectOf(0).center();
  engine.input().QueueWheel(inside, 2);
  engine.Step(0.02);
  EXPECT_FLOAT_EQ(view->offset(), 2 * view->wheelStep);
  engine.input().QueueWheel(inside, -10);
  engine.Step(0.02);
  EXPECT_FLOAT_EQ(view->offset(), 0);
  engine.input().QueueWheel({1500, 900}, 3);  // not over the row
  engine.Step(0.02);
  EXPECT_FLOAT_EQ(view->offset(), 0);

  view->ScrollIntoView(*items[7]->GetComponent<UIElement>());
  const Rect window = view->GetComponent<UIElement>()->ScreenRect();
  EXPECT_NEAR(RectOf(7).x + RectOf(7).w, window.x + window.w, 0.01);
  Tap(RectOf(7).center());
  EXPECT_EQ(taps[7], 1);
  view->ScrollIntoView(*items[0]->GetComponent<UIElement>());
  EXPECT_FLOAT_EQ(view->offset(), 0);
}

}  // namespace
