// The desktop's devices pressing the driving controls: keyboard shortcuts,
// mouse, touches, text typing and game pads, fed as SDL events into a tiny
// canvas that carries the driving display's control names. No window needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/SdlEvents.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/input/Shortcuts.h"
#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"
#include "game/driving/ButtonActions.h"
#include "game/driving/GearShifter.h"
#include "game/driving/PedalKeys.h"
#include "game/driving/SteeringHandler.h"

namespace {

using engine::PointerPhase;

using app_test::KeyEvent;
using app_test::PadButton;

// Scales -1..1 to SDL's signed 16-bit axis range, dropping the fraction: 0.8 becomes 26213 and
// -0.4 becomes -13106. The tests therefore compare axes with a tolerance of 0.01.
SDL_Event PadAxis(Uint8 axis, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = static_cast<Sint16>(value * 32767.0f);
  return e;
}

// SDL gives touch positions as fractions of the window, so x and y run from 0 to 1 here, unlike
// the pixels that Mouse takes.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so the member filled in has to match the type: motion for moves, button
  // for presses and releases. The button is the left one in either case.
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// A canvas with the driving display's control names; every pointer event the engine applies is kept.
struct DesktopInputTest : ::testing::Test {
  engine::Engine e;
  engine::SceneObject* canvas = nullptr;
  std::vector<engine::PointerEvent> events;
  // Declared after the engine it was built on, so it is destroyed first.
  std::unique_ptr<app::DesktopInput> input;

  void SetUp() override {
    canvas = &content::ui::Canvas(e, "DrivingCanvas");
    // The handler already installed is copied before it is replaced. Calling it after recording
    // keeps the controls working, so tests can check both the raw events and their effect.
    auto forward = e.input().onPointer;
    e.input().onPointer = [this, forward](const engine::PointerEvent& p) {
      events.push_back(p);
      forward(p);
    };
    input = std::make_unique<app::DesktopInput>(e);
  }

  // Places a control under its name, which is how the shortcuts find it. Without a parent it goes
  // on the canvas. raycastTarget is set so that a pointer landing on the rectangle can hit it.
  engine::UIElement& Control(const std::string& name, glm::vec2 anchor, glm::vec2 pos = {0, 0},
                             glm::vec2 size = {160, 120}, engine::SceneObject* parent = nullptr) {
    engine::UIElement& r = content::ui::Rect(parent ? *parent : *canvas, name, anchor, pos, size);
    r.raycastTarget = true;
    return r;
  }
  engine::Button& TapButton(const std::string& name, glm::vec2 anchor) {
    return Control(name, anchor).object().AddComponent<engine::Button>();
  }
  // The accelerator pedal: with it on screen the arrows and the pad drive instead of working the menu highlight.
  game::ButtonActions& Pedal() { return Control("m_Acceration", {0.8f, 0.8f}).object().AddComponent<game::ButtonActions>(); }
  game::GearShifter& Shifter() {
    engine::UIElement& r = Control(app::kGearShifter, {0.9f, 0.5f}, {0, 0}, {150, 440});
    auto& shifter = r.object().AddComponent<game::GearShifter>();
    for (int i = 0; i < 4; ++i) {
      // The four gears sit at heights 0.14, 0.38, 0.62 and 0.86 of the shifter, from index 0 at
      // the top to index 3 at the bottom.
      engine::UIElement& g = Control("gear" + std::to_string(i), {0.5f, 0.14f + 0.24f * i}, {0, 0}, {110, 90}, &r.object());
      // The gears lie over the shifter's own area; taking them out of hit testing lets a swipe
      // that starts at its centre reach the shifter.
      g.raycastTarget = false;
      shifter.gearButtons.push_back(&g.object().AddComponent<engine::Button>());
      shifter.BindGearButton(i, "gear" + std::to_string(i));
    }
    // Drive is the last index, and the tests expect the shifter to be there after its first frame.
    shifter.driveIndex = 3;
    return shifter;
  }
  game::SteeringHandler& Wheel() {
    engine::UIElement& r = Control(app::kSteeringWheel, {0.2f, 0.7f}, {0, 0}, {440, 440});
    auto& steering = r.object().AddComponent<game::SteeringHandler>();
    steering.steeringWheel = &r;
    return steering;
  }
  // The control must exist and be active, since the lookup result is used unchecked.
  glm::vec2 Centre(const std::string& name) { return e.world().FindActive(name)->GetComponent<engine::UIElement>()->ScreenRect().center(); }
  void Feed(const SDL_Event& ev) { input->Handle(ev); }
  void Key(SDL_Scancode code, bool down) { Feed(KeyEvent(code, down)); }
  // Runs one frame of a sixtieth of a second. BeginFrame goes first so that presses and drags it
  // raises for held keys take effect in the same Step. Counts of frames in the tests are times: 20
  // frames are a third of a second.
  void Frame() {
    input->BeginFrame();
    e.Step(1.0 / 60.0);
  }
};

TEST_F(DesktopInputTest, ShortcutsTapTheirControlAtItsCentreWithOnePointerPerRow) {
  struct Case {
    SDL_Scancode key;
    const char* control;
  };
  // Eleven keys for nine controls: the accelerator and the brake are each listed under two keys.
  const Case cases[] = {
      {SDL_SCANCODE_Q, "leftIndicatorButton"},
      {SDL_SCANCODE_E, "rightIndicatorButton"},    {SDL_SCANCODE_Z, "hazardButton"},
      {SDL_SCANCODE_H, "hornButton"},              {SDL_SCANCODE_L, "headLightButton"},
      {SDL_SCANCODE_C, "cameraButton"},            {SDL_SCANCODE_T, "towButton"},
      {SDL_SCANCODE_W, "m_Acceration"},            {SDL_SCANCODE_UP, "m_Acceration"},
      {SDL_SCANCODE_S, "m_Brake"},                 {SDL_SCANCODE_DOWN, "m_Brake"},
  };
  std::map<std::string, int> clicks;
  float x = 0.05f;
  for (const Case& c : cases) {
    // A control listed twice is created once. The nine are spaced from 0.05 by 0.075, so the last
    // stands at 0.65 and they remain on the canvas.
    if (clicks.count(c.control)) continue;
    clicks[c.control] = 0;
    // The name is captured by value because the listener runs after this loop has ended; clicks is
    // captured by reference and outlives the presses.
    TapButton(c.control, {x, 0.3f}).onClick.AddListener([&clicks, name = std::string(c.control)] { ++clicks[name]; });
    x += 0.075f;
  }
  Frame();
  std::set<int> ids;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    events.clear();
    Key(c.key, true);
    Frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[0].position, Centre(c.control));
    EXPECT_GE(events[0].pointerId, app::kKeyPointerBase);
    EXPECT_TRUE(e.world().FindActive(c.control)->GetComponent<engine::Button>()->pressed());
    // Counted relative to the earlier value because two keys share one counter: by the time Up is
    // tested, W has already brought the accelerator to 1.
    const int before = clicks[c.control];
    Key(c.key, false);
    Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].phase, PointerPhase::Up);
    EXPECT_EQ(events[1].pointerId, events[0].pointerId);
    EXPECT_EQ(clicks[c.control], before + 1) << "a key press is a tap";
    ids.insert(events[0].pointerId);
  }
  EXPECT_EQ(ids.size(), 9u) << "each row (not each key) has its own pointer";
}

TEST_F(DesktopInputTest, AHeldRowStaysDownThroughRepeatsAndItsSecondKey) {
  auto& gas = Pedal();
  // Press, repeat, second key and release of the first arrive before a single frame. They must add
  // up to one Down, since the row is held as long as either key is.
  Key(SDL_SCANCODE_W, true);
  Feed(KeyEvent(SDL_SCANCODE_W, true, true));
  Key(SDL_SCANCODE_UP, true);
  Key(SDL_SCANCODE_W, false);
  Frame();
  EXPECT_TRUE(gas.isHeldDown);
  ASSERT_EQ(events.size(), 1u);
  Key(SDL_SCANCODE_UP, false);
  Frame();
  EXPECT_FALSE(gas.isHeldDown);
  // Releasing the last held key adds the one Up; nothing was sent for the keys in between.
  EXPECT_EQ(events.size(), 2u);
  // The engine still sees the keys themselves (its axes come from them).
  EXPECT_FALSE(e.input().GetKey(engine::Key::W));
}

TEST_F(DesktopInputTest, AKeyHeldBeforeItsControlExistsPressesItOnceItAppears) {
  // With no control to press, nothing is sent, but the row is still remembered as held. BeginFrame
  // then presses the accelerator in the first frame that finds it, with no new key event.
  Key(SDL_SCANCODE_W, true);
  Frame();
  EXPECT_TRUE(events.empty());
  auto& gas = Pedal();
  Frame();
  EXPECT_TRUE(gas.isHeldDown);
}

TEST_F(DesktopInputTest, SteeringKeysHoldTheTurnButtonsInButtonsMode) {
  engine::SceneObject& buttons = Control("steeringButtons", {0.2f, 0.8f}, {0, 0}, {540, 220}).object();
  auto& left = Control("m_LeftTurn", {0, 0.5f}, {110, 0}, {220, 200}, &buttons).object().AddComponent<game::ButtonActions>();
  auto& right = Control("m_TurnRight", {1, 0.5f}, {-110, 0}, {220, 200}, &buttons).object().AddComponent<game::ButtonActions>();
  // Needed because the right arrow is used below: without the pedal on screen, arrows work the
  // menu highlight.
  Pedal();
  Key(SDL_SCANCODE_A, true);
  Frame();
  EXPECT_TRUE(left.isHeldDown);
  // Right goes down before A comes up, within one frame, so the turn must pass from one button to
  // the other without either sticking.
  Key(SDL_SCANCODE_RIGHT, true);
  Key(SDL_SCANCODE_A, false);
  Frame();
  EXPECT_FALSE(left.isHeldDown);
  EXPECT_TRUE(right.isHeldDown);
}

TEST_F(DesktopInputTest, SteeringKeysDragTheWheelInWheelMode) {
  game::SteeringHandler& wheel = Wheel();
  wheel.maxSteeringAngle = 200;
  Frame();
  Key(SDL_SCANCODE_A, true);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_TRUE(wheel.isDragging);
  // Angle and steering have opposite signs: a positive angle is a turn to the left, which gives a
  // negative steerInput.
  EXPECT_GT(wheel.currentAngle, 60.0f) << "left winds the wheel counter-clockwise";
  EXPECT_LT(wheel.steerInput, -0.3f);
  // These frames continue the same hold, 80 in total, and the angle must stop at exactly
  // maxSteeringAngle.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FLOAT_EQ(wheel.currentAngle, 200.0f) << "a long hold reaches the lock and stays there";
  Key(SDL_SCANCODE_A, false);
  Frame();
  EXPECT_FALSE(wheel.isDragging);

  Key(SDL_SCANCODE_D, true);
  // The wheel may still be wound to the left when D goes down, so two seconds are given to bring
  // it through the middle and well to the right.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_GT(wheel.steerInput, 0.5f) << "right from wherever the wheel is";
  // Every drag event stays on the wheel's rim, around its centre.
  const glm::vec2 centre = Centre(app::kSteeringWheel);
  // The first event's distance from the centre serves as the radius, so the check does not depend
  // on where on the wheel the drag takes hold.
  for (const auto& p : events) EXPECT_NEAR(glm::length(p.position - centre), glm::length(events[0].position - centre), 0.01f);
}

TEST_F(DesktopInputTest, NumberKeysSwipeTheShifterToTheirGear) {
  game::GearShifter& shifter = Shifter();
  Frame();
  ASSERT_EQ(shifter.gearIndex, 3);
  events.clear();
  Key(SDL_SCANCODE_1, true);
  Key(SDL_SCANCODE_1, false);
  Frame();
  EXPECT_EQ(shifter.gearIndex, 0);
  // Going from gear 3 to gear 0 takes three swipes of two events each, which makes six.
  ASSERT_EQ(events.size(), 6u) << "one swipe per gear walked";
  EXPECT_EQ(events[0].position, Centre(app::kGearShifter));
  // Screen y grows downwards, so a smaller y is further up.
  EXPECT_FLOAT_EQ(events[1].position.y, events[0].position.y - app::kGearSwipePixels) << "towards P is a swipe up";

  // Two gears asked for in one frame: the second starts where the first's swipes leave the shifter.
  Key(SDL_SCANCODE_4, true);
  // Key 4 asks for 0 to 3 and key 3 then for 3 to 2. Were the second request planned from the gear
  // still shown, 0, it would swipe two gears forward from 3 and leave the shifter there.
  Key(SDL_SCANCODE_3, true);
  Frame();
  EXPECT_EQ(shifter.gearIndex, 2);
  // Both keys are released first, so that the press below counts as a new one and not as a repeat
  // of a held key.
  Key(SDL_SCANCODE_3, false);
  Key(SDL_SCANCODE_4, false);
  events.clear();
  Key(SDL_SCANCODE_3, true);
  Frame();
  EXPECT_TRUE(events.empty()) << "already in that gear";
}

TEST_F(DesktopInputTest, WhileTypingKeysGoToTheFieldNotTheBus) {
  auto& gas = Pedal();
  auto& field = Control("playerName", {0.5f, 0.2f}, {0, 0}, {500, 90}).object().AddComponent<engine::TextInput>();
  Frame();
  // Focus decides where keys go: while a field has it, neither the pedal nor the engine's own key
  // state may see W.
  field.Focus();
  ASSERT_EQ(e.ui().focus(), &field);
  Key(SDL_SCANCODE_W, true);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // Characters come from the text event, not from the key press, so W appears once. The é takes
  // two bytes in UTF-8.
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Wé");
  Feed(text);
  Frame();
  Key(SDL_SCANCODE_W, false);
  EXPECT_FALSE(gas.isHeldDown);
  EXPECT_FALSE(e.input().GetKey(engine::Key::W));
  EXPECT_EQ(field.text(), "Wé");
  Key(SDL_SCANCODE_BACKSPACE, true);
  Feed(KeyEvent(SDL_SCANCODE_BACKSPACE, true, true));  // held: the repeat deletes again
  Frame();
  // Two deletions empty the field, so é went as one character; deleting by byte would have left
  // the W.
  EXPECT_EQ(field.text(), "");
}

TEST_F(DesktopInputTest, BackComesOnceFromEscapeAndFromThePadsB) {
  int backs = 0;
  e.input().ActionMap("UIActions").Add("BackClick", "*/{Back}").AddPerformed([&] { ++backs; });
  Key(SDL_SCANCODE_ESCAPE, true);
  Frame();
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(e.input().GetKey(engine::Key::Escape));
  Key(SDL_SCANCODE_ESCAPE, false);
  // Press and release both arrive before the frame runs, and the short tap must still count as one
  // Back.
  Feed(PadButton(SDL_CONTROLLER_BUTTON_B, true));
  Feed(PadButton(SDL_CONTROLLER_BUTTON_B, false));
  Frame();
  EXPECT_EQ(backs, 2);
}

TEST_F(DesktopInputTest, FunctionKeysToggleHelpAndInspector) {
  EXPECT_FALSE(input->helpVisible());
  // The toggles take effect as the event is handled, so no frame is run in this test.
  Key(SDL_SCANCODE_F2, true);
  Key(SDL_SCANCODE_F2, false);
  Key(SDL_SCANCODE_F1, true);
  EXPECT_TRUE(input->helpVisible());
  EXPECT_TRUE(input->inspectorVisible());
  Key(SDL_SCANCODE_F2, true);
  EXPECT_FALSE(input->helpVisible());
  // The key was not released since the press above, so this second Down is treated as held, even
  // though it is not marked as a repeat.
  Key(SDL_SCANCODE_F2, true);
  EXPECT_FALSE(input->helpVisible()) << "a key still held does not toggle again";
  Key(SDL_SCANCODE_F2, false);
  Key(SDL_SCANCODE_F2, true);
  EXPECT_TRUE(input->helpVisible());
}

TEST_F(DesktopInputTest, TheMouseIsPointerZeroAndTouchesCountFromOne) {
  Feed(Mouse(SDL_MOUSEMOTION, 10, 20));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 30, 40));
  Feed(Mouse(SDL_MOUSEMOTION, 35, 45));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 35, 45));
  // SDL can also report a touch as a mouse event with this id. Passing it on would press twice for
  // one finger, so four of the five events arrive.
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));  // a touch's mouse copy
  Frame();
  ASSERT_EQ(events.size(), 4u);
  const PointerPhase phases[] = {PointerPhase::Move, PointerPhase::Down, PointerPhase::Move, PointerPhase::Up};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(events[i].phase, phases[i]);
    EXPECT_EQ(events[i].pointerId, 0);
  }
  EXPECT_EQ(events[1].position, glm::vec2(30, 40));

  events.clear();
  Feed(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERDOWN, 88, 0.1f, 0.1f));
  // Lifting finger 77 frees pointer 1 while 88 still holds 2. Finger 99 then takes the lowest free
  // number, 1, not 3.
  Feed(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERDOWN, 99, 0.2f, 0.2f));
  Feed(Finger(SDL_FINGERMOTION, 55, 0.2f, 0.2f));  // never went down
  Frame();
  // Five were fed in; the motion of finger 55 is dropped because that finger has no pointer.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].pointerId, 1);
  EXPECT_EQ(events[0].position, glm::vec2(0.5f, 0.25f) * e.input().screenSize());
  EXPECT_EQ(events[1].pointerId, 2);
  EXPECT_EQ(events[3].pointerId, 1) << "a lifted finger's id is free again";
}

TEST_F(DesktopInputTest, PadTriggersAreThePedalsAndTheStickSteers) {
  auto& gas = Pedal();
  auto& brake = Control("m_Brake", {0.6f, 0.8f}).object().AddComponent<game::ButtonActions>();
  auto& left = Control("m_LeftTurn", {0.1f, 0.8f}).object().AddComponent<game::ButtonActions>();
  // These values are too small to press a control, yet the stick's -0.4 must still reach the
  // Horizontal axis: pressing and analogue travel are separate results of one event.
  Feed(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.2f));
  Feed(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.4f));
  Frame();
  EXPECT_FALSE(gas.isHeldDown);
  EXPECT_FALSE(left.isHeldDown);
  EXPECT_NEAR(e.input().GetAxis("Horizontal"), -0.4f, 0.01f);
  Feed(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f));
  Feed(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.9f));
  Feed(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.9f));
  Frame();
  EXPECT_TRUE(gas.isHeldDown);
  EXPECT_TRUE(brake.isHeldDown);
  EXPECT_TRUE(left.isHeldDown);
  // The hub reads each trigger's travel for the throttle and brake pressure.
  EXPECT_NEAR(e.input().GetAxis(game::PedalKeys::kThrottleAxis), 0.8f, 0.01f);
  EXPECT_NEAR(e.input().GetAxis(game::PedalKeys::kBrakeAxis), 0.9f, 0.01f);
  // The left trigger gets no new event, so it keeps its 0.9 and the brake stays held while the
  // other two are let go.
  Feed(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.1f));
  Feed(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f));
  Frame();
  EXPECT_FALSE(gas.isHeldDown);
  EXPECT_TRUE(brake.isHeldDown);
  EXPECT_FALSE(left.isHeldDown);
  EXPECT_FLOAT_EQ(e.input().GetAxis("Horizontal"), 0.0f);
}

TEST_F(DesktopInputTest, PadButtonsPressTheirControlsAndTheDpadWalksGears) {
  int engineClicks = 0;
  TapButton("engineButton", {0.9f, 0.1f}).onClick.AddListener([&] { ++engineClicks; });
  game::GearShifter& shifter = Shifter();
  // Puts the pad in driving mode, so that A and the D-pad work the bus and not the menu highlight.
  Pedal();
  Frame();
  Feed(PadButton(SDL_CONTROLLER_BUTTON_A, true));
  Feed(PadButton(SDL_CONTROLLER_BUTTON_A, false));
  // One step up from drive goes from index 3 to 2, because the indices grow downwards on the
  // shifter.
  Feed(PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true));
  Frame();
  EXPECT_EQ(engineClicks, 1);
  EXPECT_EQ(shifter.gearIndex, 2);
  Feed(PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false));
  Feed(PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true));
  Feed(PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false));
  // The first press down returns from 2 to 3. This second one is already at the end and must
  // change nothing.
  Feed(PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true));
  Frame();
  EXPECT_EQ(shifter.gearIndex, 3) << "no gear beyond drive";
}

TEST_F(DesktopInputTest, ThePadsAccelerometerIsTheDeviceTiltInG) {
  SDL_Event ev{};
  ev.type = SDL_CONTROLLERSENSORUPDATE;
  ev.csensor.sensor = SDL_SENSOR_ACCEL;
  ev.csensor.data[0] = 0.0f;
  // SDL reports acceleration in metres per second squared, with gravity pointing up at rest. The
  // tilt is that value divided by standard gravity with its sign turned: 1 g on y becomes -1, and
  // -0.5 g on z becomes 0.5.
  ev.csensor.data[1] = SDL_STANDARD_GRAVITY;  // held upright, at rest
  ev.csensor.data[2] = -SDL_STANDARD_GRAVITY * 0.5f;
  Feed(ev);
  const glm::vec3 g = e.input().acceleration();
  EXPECT_NEAR(g.x, 0.0f, 1e-5f);
  EXPECT_NEAR(g.y, -1.0f, 1e-5f);
  EXPECT_NEAR(g.z, 0.5f, 1e-5f);
}

// Checks the shortcut table alone, without a canvas. A key found in two rows would press two
// controls at once.
TEST(DesktopShortcuts, EveryKeyAppearsInOneRowOnly) {
  std::set<engine::Key> seen;
  for (const app::KeyShortcut& s : app::KeyShortcuts()) {
    // insert reports false in second when the key was already in the set, so a duplicate fails
    // here under its printed name.
    EXPECT_TRUE(seen.insert(s.key).second) << engine::KeyName(s.key);
    // Key::Count stands for a row without a second key. It is skipped, as two such rows would
    // otherwise look like a duplicate.
    if (s.altKey != engine::Key::Count) {
      EXPECT_TRUE(seen.insert(s.altKey).second) << engine::KeyName(s.altKey);
    }
    // The description must hold at least one character.
    EXPECT_NE(*s.what, '\0');
  }
}

}  // namespace
