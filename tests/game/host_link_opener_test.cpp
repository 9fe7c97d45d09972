// Links in rich text labels: a tap on the link opens it (web links only), a
// tap beside it does nothing.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIElement.h"
#include "game/host/LinkOpener.h"

namespace {

// Builds the smallest scene a link tap needs: a canvas, a child with a rectangle and a label, and
// the LinkOpener beside the label. Tests set the text, tap a screen point and read which addresses
// were opened.
struct LinkOpenerTest : ::testing::Test {
  engine::Engine engine;
  engine::Label* label = nullptr;
  void SetUp() override {
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& o = engine.CreateObject("terms", &canvas);
    auto& rect = o.AddComponent<engine::UIElement>();
    rect.Place({0.5f, 0.5f}, {0, 0}, {1200, 60});
    label = &o.AddComponent<engine::Label>();
    label->fontSize = 40;
    // Left alignment puts the start of the text at the left edge of the rectangle, which the
    // choice of tap points relies on.
    label->alignment = engine::TextAlign::Left;
    o.AddComponent<game::LinkOpener>();
  }
  // Press and release share one pointer id and one position, and a single step processes both, so
  // they make a tap and not a drag.
  void Tap(glm::vec2 p) {
    engine.input().QueuePointer({engine::PointerPhase::Down, 1, p});
    engine.input().QueuePointer({engine::PointerPhase::Up, 1, p});
    engine.Step(0.02);
  }
  std::vector<std::string> Opened() {
    // The reference cast throws std::bad_cast if the engine's opener is not the recording one, so
    // a changed default shows up as a failure.
    return dynamic_cast<engine::RecordingUrlOpener&>(engine.urlOpener()).opened();
  }
  // Gives a screen point at a fraction of the label's width, halfway up: 0 is the left edge and 1
  // the right.
  glm::vec2 Point(float fractionOfWidth) {
    const engine::Rect r = label->GetComponent<engine::UIElement>()->ScreenRect();
    return {r.x + r.w * fractionOfWidth, r.center().y};
  }
};

TEST_F(LinkOpenerTest, OpensTheLinkUnderTheTapOnly) {
  // "Read the " is 9 characters, then the link "terms" — both near the left edge.
  label->text = "Read the <link=\"https://example.org/terms\">terms</link> of play, please, before driving";
  engine.Step(0.02);
  // At 95% of the width the tap is on the label but far right of the link, so it must open
  // nothing.
  Tap(Point(0.95f));
  EXPECT_TRUE(Opened().empty());
  // Repeats the layout with the label's own size, alignment and text measure to learn where the
  // link is drawn.
  const auto runs = engine::LayoutText(label->Runs(), label->GetComponent<engine::UIElement>()->CanvasRect(),
                                       label->fontSize, label->alignment, true, engine.ui().textMeasure);
  ASSERT_GE(runs.size(), 2u);
  const engine::Rect linkRect = runs[2].rect;  // "Read ", "the ", then "terms"
  ASSERT_EQ(runs[2].run.link, "https://example.org/terms");
  const float scale = label->GetComponent<engine::UIElement>()->canvas()->ScaleFactor();
  // The layout was made in canvas units while taps are in screen units, so the centre is
  // multiplied by the canvas scale.
  Tap(linkRect.center() * scale);
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0], "https://example.org/terms");
}

TEST_F(LinkOpenerTest, RefusesLinksThatAreNotWebPages) {
  // The long link text starts at the left edge and is there to cover the tap at 30% of the width,
  // so an empty list means a refusal and not a miss.
  label->text = "<link=\"javascript:alert(1)\">xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</link>";
  engine.Step(0.02);
  Tap(Point(0.3f));
  EXPECT_TRUE(Opened().empty());
}

}  // namespace
