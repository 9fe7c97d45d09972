// The UI model headless: layout, hit testing, taps, sliders, text fields and
// rich text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Holds an engine with one canvas. The engine is declared first because the other members refer to
// objects inside it. Queued input takes effect only in the next Step, so tests queue events, step,
// and then check.
struct UITest : ::testing::Test {
  Engine engine;
  SceneObject& canvasObject = engine.CreateObject("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();

  // Creates an object with a placed UIElement and then adds T to it, so T finds its rectangle on
  // the same object. Without a parent it goes directly under the canvas. Elements take hits unless
  // told otherwise, labels included.
  template <class T>
  T& Add(const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, SceneObject* parent = nullptr,
         bool takesHits = true) {
    SceneObject& o = engine.CreateObject(name, parent ? parent : &canvasObject);
    auto& rect = o.AddComponent<UIElement>();
    rect.Place(anchor, pos, size);
    rect.raycastTarget = takesHits;
    return o.AddComponent<T>();
  }
  static Rect ScreenRectOf(const Component& c) { return c.GetComponent<UIElement>()->ScreenRect(); }
  // Presses and releases the same pointer at one point, each in its own frame, as a real tap would
  // span several.
  void Tap(glm::vec2 p) {
    engine.input().QueuePointer({PointerPhase::Down, 1, p});
    engine.Step(0.02);
    engine.input().QueuePointer({PointerPhase::Up, 1, p});
    engine.Step(0.02);
  }
};

TEST_F(UITest, CanvasScalesFromItsReferenceResolution) {
  engine.input().SetScreenSize({1280, 720});
  EXPECT_NEAR(canvas.ScaleFactor(), 1280.0f / 1920.0f, 1e-5);
  // The anchor {1, 1} is the bottom right corner and the position is the offset from there to the
  // button's centre. The right edge is thus 1920 - 100 + 100 = 1920 units, which is 1280 pixels at
  // a scale of two thirds.
  auto& b = Add<Button>("b", {1, 1}, {-100, -50}, {200, 100});
  const Rect r = ScreenRectOf(b);  // anchored to the bottom right corner
  EXPECT_NEAR(r.x + r.w, (1920 - 100 + 100) * canvas.ScaleFactor(), 0.01);
  EXPECT_NEAR(r.center().y, (1080 - 50) * canvas.ScaleFactor(), 0.01);
}

TEST_F(UITest, TapsReachTheTopmostElementAndNeedDownAndUpOnIt) {
  int under = 0, over = 0;
  auto& below = Add<Button>("below", {0.5f, 0.5f}, {0, 0}, {400, 400});
  below.onClick.AddListener([&] { ++under; });
  // Both buttons share a centre, and the one created later lies on top.
  auto& above = Add<Button>("above", {0.5f, 0.5f}, {0, 0}, {100, 100});
  above.onClick.AddListener([&] { ++over; });
  const glm::vec2 centre = ScreenRectOf(above).center();
  Tap(centre);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  // This point is past the edge of the small button but still on the large one.
  Tap(centre + glm::vec2(120, 0));
  EXPECT_EQ(under, 1);
  // Down on one button, up on another: no click anywhere.
  engine.input().QueuePointer({PointerPhase::Down, 1, centre});
  // Both events are handled in a single step, yet the press and the release must still be matched
  // to their own buttons. The sum stays at the two clicks counted before.
  engine.input().QueuePointer({PointerPhase::Up, 1, centre + glm::vec2(120, 0)});
  engine.Step(0.02);
  EXPECT_EQ(over + under, 2);
  // Not interactable, or hidden: nothing.
  above.interactable = false;
  Tap(centre);
  EXPECT_EQ(over, 1);
  above.object().SetActive(false);
  Tap(centre);
  // Exactly one of the last two taps reached the lower button. If a disabled button let taps
  // through as a hidden one does, this would be 3.
  EXPECT_EQ(under, 2);
}

TEST_F(UITest, ALabelInsideAButtonPassesTheTapOn) {
  int clicks = 0;
  auto& b = Add<Button>("play", {0.5f, 0.5f}, {0, 0}, {300, 120});
  b.onClick.AddListener([&] { ++clicks; });
  // The label covers the whole button and takes hits itself, so the tap lands on the label first
  // and must be handed up to its parent.
  Add<Label>("playText", {0.5f, 0.5f}, {0, 0}, {300, 120}, &b.object());
  Tap(ScreenRectOf(b).center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, SlidersFollowTheDragAndClampToTheirRange) {
  auto& s = Add<Slider>("volume", {0.5f, 0.5f}, {0, 0}, {1000, 40});
  s.minValue = -80;
  s.maxValue = 0;
  // Starts outside the slider's range, so a final 0 can only have come from the listener.
  float last = 1;
  s.onValueChanged.AddListener([&](float v) { last = v; });
  const Rect r = ScreenRectOf(s);
  // A press alone already moves the slider: a quarter of the way from -80 to 0 is -80 + 0.25 * 80
  // = -60.
  engine.input().QueuePointer({PointerPhase::Down, 1, {r.x + r.w * 0.25f, r.center().y}});
  engine.Step(0.02);
  EXPECT_NEAR(s.value(), -60, 0.01);
  // The pointer is now a full width past the right end. The drag goes on outside the rectangle,
  // and the value stops at the maximum.
  engine.input().QueuePointer({PointerPhase::Move, 1, {r.x + r.w * 2, r.center().y}});
  engine.input().QueuePointer({PointerPhase::Up, 1, {r.x + r.w * 2, r.center().y}});
  engine.Step(0.02);
  EXPECT_FLOAT_EQ(s.value(), 0);
  EXPECT_FLOAT_EQ(last, 0);
  s.wholeNumbers = true;
  // Rounds to the nearest whole number; cutting off the fraction would give -12.
  s.SetValue(-12.6f);
  EXPECT_FLOAT_EQ(s.value(), -13);
}

TEST_F(UITest, TextFieldsFocusOnTapAndKeepTheirLimit) {
  auto& field = Add<TextInput>("nameInput", {0.5f, 0.5f}, {0, 0}, {600, 80});
  field.characterLimit = 5;
  std::string ended;
  field.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  Tap(ScreenRectOf(field).center());
  // Inserted text goes to the focused field, so without focus the rest of the test would mean
  // nothing.
  ASSERT_TRUE(field.focused());
  engine.ui().InsertText("Zoë");
  // "Zoë" is three code points in four bytes, so two of these three letters still fit and the z is
  // dropped.
  engine.ui().InsertText("xyz");
  EXPECT_EQ(field.text(), "Zoëxy");  // five code points, not five bytes
  // Both keys are handled in order within one step: Backspace removes the y, then Return ends the
  // edit, reports the text and drops the focus.
  engine.input().QueueKey(Key::Backspace, true);
  engine.input().QueueKey(Key::Return, true);
  engine.Step(0.02);
  EXPECT_EQ(ended, "Zoëx");
  EXPECT_FALSE(field.focused());
}

// The device of the latest press: what the driving display fades its touch controls by.
TEST_F(UITest, TheLastDeviceIsTheOneLastPressed) {
  Input& input = engine.input();
  // Touch is the answer before anything has been pressed.
  EXPECT_EQ(input.lastDevice(), InputDevice::Touch);
  struct Step {
    std::function<void()> act;
    InputDevice after;
  };
  // The rows run on the same input and build on each other: a row that is no press must leave the
  // device of the row before it. The stick counts by how far it is pushed, not by its sign, so
  // -0.8 is enough and 0.1 is not.
  const Step steps[] = {
      {[&] { input.QueueKey(Key::W, true); }, InputDevice::Keyboard},
      {[&] { input.QueuePointer({PointerPhase::Move, 0, {10, 10}}); }, InputDevice::Keyboard},  // a mouse passing by
      {[&] { input.QueuePointer({PointerPhase::Down, 1, {10, 10}}); }, InputDevice::Touch},
      {[&] { input.QueueKey(Key::W, false); }, InputDevice::Touch},                              // letting go is no press
      {[&] { input.SetPadAxis("Horizontal", 0.1f); }, InputDevice::Touch},                       // a resting stick
      {[&] { input.SetPadAxis("Horizontal", -0.8f); }, InputDevice::Pad},
  };
  for (const Step& step : steps) {
    step.act();
    engine.Step(0.02);
    EXPECT_EQ(input.lastDevice(), step.after);
  }
}

TEST(RichText, TagsColourRunsAndStripCleanly) {
  const std::string fine = "Rash Driving Crash Fine <color=#FF0000> 20 </color>";
  // Only the tags go; the spaces on both sides of the opening tag stay, which leaves two in a row.
  EXPECT_EQ(StripRichText(fine), "Rash Driving Crash Fine  20 ");
  auto runs = ParseRichText(fine, Color::White(), true);
  // Plain text and coloured text form one run each. The count must hold before the second run is
  // read.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].text, " 20 ");
  EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
  // Unknown or broken tags stay as text.
  EXPECT_EQ(StripRichText("a <wave>b</wave> <color=nope>c"), "a <wave>b</wave> <color=nope>c");
  EXPECT_EQ(StripRichText("see <link=\"https://example.org\">here</link>"), "see here");
  EXPECT_EQ(ParseRichText("x<link=\"id\">y</link>", Color::White(), true)[1].link, "id");
}

TEST(RichText, SizeTagsAreHeldToAReadableFiniteScale) {
  // Plain numbers are sizes relative to 36, so 72 gives 2, and percentages are taken directly.
  // Results are held between 0.25 and 8: -36 would be -1 and becomes 0.25, and 9000% would be 90
  // and becomes 8. Not-a-number falls back to 1, and text that is no number ends at the lower
  // limit.
  const struct {
    const char* tag;
    float scale;
  } cases[] = {
      {"72", 2.0f},   {"50%", 0.5f},      {"nan", 1.0f},     {"nan%", 1.0f},  {"inf", 8.0f},   {"-inf%", 0.25f},
      {"0", 0.25f},   {"-36", 0.25f},     {"1e30", 8.0f},    {"0%", 0.25f},   {"junk", 0.25f}, {"\"9000%\"", 8.0f},
  };
  for (const auto& c : cases) {
    const auto runs = ParseRichText(std::string("<size=") + c.tag + ">x</size>", Color::White(), true);
    ASSERT_EQ(runs.size(), 1u) << c.tag;
    EXPECT_EQ(runs[0].sizeScale, c.scale) << c.tag;
    // Laid out, every rectangle is a real one.
    for (const PlacedRun& p : LayoutText(runs, Rect{0, 0, 400, 100}, 36.0f, TextAlign::Center, true, EstimateTextWidth)) {
      // Checks each part, because a single infinite or not-a-number scale would spread into
      // positions as well as sizes.
      EXPECT_TRUE(std::isfinite(p.rect.x) && std::isfinite(p.rect.y) && std::isfinite(p.rect.w) && std::isfinite(p.rect.h))
          << c.tag;
      EXPECT_GT(p.rect.h, 0.0f) << c.tag;
    }
  }
}

}  // namespace
