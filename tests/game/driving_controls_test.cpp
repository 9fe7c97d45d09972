// The touch controls of the driving display driven headless through pointer events on a
// small canvas: the steering wheel, the gear shifter, the pedals and hold buttons, the horn,
// the back action reaching its receivers, and the two flight controllers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Haptics.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIElement.h"
#include "game/driving/ButtonActions.h"
#include "game/driving/ButtonPress.h"
#include "game/driving/GearShifter.h"
#include "game/driving/HornButtonPress.h"
#include "game/driving/MainInputAction.h"
#include "game/driving/SteeringHandler.h"
#include "game/driving/joyStickControlls.h"
#include "game/driving/touchController.h"
#include "game/presentation/AudioManager.h"

namespace {

using engine::PointerPhase;

// Frames(n) advances the clock by n times this step, so the waits below can be worked out by hand:
// 15 frames are 0.3 s.
constexpr double kStep = 0.02;

// One canvas on a headless engine, with controls placed on it and a pointer to press them.
class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() { engine.log().SetConsole(false); }
  // A control on its own hit-testable rectangle in the middle of the canvas.
  template <class T>
  T& AddControl(const char* name, glm::vec2 size = {400, 400}) {
    // The control becomes a child of the canvas object and gets its rectangle before the component
    // T is added, so T can find a UIElement on its own object. Controls added this way share the
    // same centre, so a test that needs a second one in the same spot destroys the first.
    engine::SceneObject& o = engine.CreateObject(name, &canvasObject);
    auto& rect = o.AddComponent<engine::UIElement>();
    rect.Place({0.5f, 0.5f}, {0, 0}, size);
    rect.raycastTarget = true;
    return o.AddComponent<T>();
  }
  static glm::vec2 CentreOf(const engine::Component& c) {
    return c.GetComponent<engine::UIElement>()->ScreenRect().center();
  }
  // This only queues the event; nothing reacts until a later engine step. Every event carries
  // pointer id 1, so a press has to be ended by an Up before the next Down can count as a new
  // press.
  void Pointer(PointerPhase phase, glm::vec2 at) { engine.input().QueuePointer({phase, 1, at}); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kStep);
  }
  // The cast is to a reference, so an engine running with another haptics service throws
  // std::bad_cast here instead of handing back a null.
  engine::RecordingHaptics& haptics() { return dynamic_cast<engine::RecordingHaptics&>(engine.haptics()); }

  engine::Engine engine;
  // The initialisers run in declaration order: the engine must exist before it can create this
  // object, and the canvas is then added to it. Members of derived fixtures come later still,
  // which lets them call AddControl in their own initialisers.
  engine::SceneObject& canvasObject = engine.CreateObject("Canvas");
  engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
};

// ---- steering wheel ----

class SteeringWheelTest : public ControlsTest {
 protected:
  void SetUp() override {
    // The rectangle has to be assigned before the first frame, because that frame works out
    // centerPoint from it and the drag angles are measured around that point.
    wheel.steeringWheel = wheel.GetComponent<engine::UIElement>();
    Frames(1);  // the first frame finds the centre
  }
  // A point at a pointer angle (degrees, counter-clockwise from the right, as a player sees it).
  glm::vec2 At(float degrees) const {
    const float r = 100.0f, a = glm::radians(degrees);
    // The sine is negated because screen y grows downwards. At(90) is therefore centerPoint + (0,
    // -100), a point above the wheel.
    return wheel.centerPoint + glm::vec2(r * std::cos(a), -r * std::sin(a));
  }
  // Presses at the first angle and drags through the rest, one frame each, still holding.
  void Drag(const std::vector<float>& angles) {
    // Each angle gets a frame of its own, so the wheel sees the drag as a chain of small turns.
    // Successive angles should stay less than half a turn apart, since the wheel takes the shorter
    // way round between two points.
    Pointer(PointerPhase::Down, At(angles.front()));
    Frames(1);
    for (size_t i = 1; i < angles.size(); ++i) {
      Pointer(PointerPhase::Move, At(angles[i]));
      Frames(1);
    }
  }
  // The Up is only queued. The caller has to run a frame before the wheel notices it, and that
  // same frame already starts the return to centre.
  void Release() { Pointer(PointerPhase::Up, At(0)); }

  game::SteeringHandler& wheel = AddControl<game::SteeringHandler>("SteeringWheel");
};

TEST_F(SteeringWheelTest, FindsItsCentreOnScreen) {
  EXPECT_FLOAT_EQ(wheel.centerPoint.x, engine.input().screenSize().x / 2);
  EXPECT_FLOAT_EQ(wheel.centerPoint.y, engine.input().screenSize().y / 2);
}

TEST_F(SteeringWheelTest, DragsWindTheWheelUpToItsLimit) {
  struct Case {
    const char* what;
    std::vector<float> angles;
    float expected;
  };
  // The wheel adds up the turns between successive points and clamps the sum at 200 degrees either
  // way. In {0, 90, 180, -90, 0} the four quarter turns would make 360, but the angle stops at
  // 200. One more quarter turn back gives 200 - 90 = 110, which shows that the turn made beyond
  // the limit is not remembered. From 170 to -170 the raw difference is -340, taken as +20.
  const Case cases[] = {
      {"quarter turn counter-clockwise", {0, 90}, 90},
      {"across the left seam the short way", {170, -170}, 20},
      {"clockwise is negative", {90, 0}, -90},
      {"wound past half a turn", {0, 90, 179}, 179},
      {"held at the limit counter-clockwise", {0, 90, 180, -90, 0}, 200},
      {"held at the limit clockwise", {0, -90, 180, 90, 0}, -200},
      {"backing off the limit starts from it", {0, 90, 180, -90, 0, -90}, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The single frame after a release is too short for the wheel to return by itself, so each
    // case starts from an angle set to zero by hand.
    wheel.currentAngle = 0;
    Drag(c.angles);
    EXPECT_NEAR(wheel.currentAngle, c.expected, 1e-3);
    // The angle is positive counter-clockwise while steering is positive to the right, hence the
    // minus: a clockwise turn of -90 must give a positive input.
    EXPECT_NEAR(wheel.steerInput, -c.expected / wheel.maxSteeringAngle, 1e-5);
    // The Euler angle is compared in the range 0 to 360, so the expected value is wrapped first:
    // -90 becomes 270 and -200 becomes 160.
    EXPECT_NEAR(engine::QuatToEuler(wheel.transform().localRotation).z,
                std::fmod(c.expected + 360.0f, 360.0f), 1e-2);
    Release();
    Frames(1);
  }
}

TEST_F(SteeringWheelTest, AClockwiseDragOnScreenSteersRight) {
  // Top of the wheel to its right-hand side, seen on a y-down screen.
  const glm::vec2 c = wheel.centerPoint;
  // All three events are handled within one frame, so this also covers a fast drag whose moves
  // arrive together. From the top to the right-hand side is 90 degrees clockwise, and against the
  // 200-degree limit that is 0.45, a little above the 0.4 asked for.
  Pointer(PointerPhase::Down, c + glm::vec2(0, -100));
  Pointer(PointerPhase::Move, c + glm::vec2(70, -70));
  Pointer(PointerPhase::Move, c + glm::vec2(100, 0));
  Frames(1);
  EXPECT_GT(wheel.steerInput, 0.4f);
  EXPECT_TRUE(wheel.isDragging);
}

TEST_F(SteeringWheelTest, ReleasedWheelSelfCentresAtReturnSpeed) {
  Drag({0, 90});
  ASSERT_FLOAT_EQ(wheel.currentAngle, 90);
  Frames(10);  // held: stays put
  EXPECT_FLOAT_EQ(wheel.currentAngle, 90);

  Release();
  // Going from 90 degrees to zero in 15 frames takes 6 degrees a frame, or 300 degrees a second.
  // After 14 frames about 6 degrees are left, so the pair of checks pins the speed from both
  // sides.
  Frames(14);  // 0.28 s
  EXPECT_GT(wheel.currentAngle, 0.0f);
  Frames(1);  // 0.3 s
  // The comparison is exact on purpose: the last step has to land on zero, not leave a small
  // remainder that keeps steering the bus.
  EXPECT_EQ(wheel.currentAngle, 0.0f);
  EXPECT_EQ(wheel.steerInput, 0.0f);
  Frames(3);  // and stays on the centre, not past it
  EXPECT_EQ(wheel.currentAngle, 0.0f);
}

// ---- gear shifter ----

class GearShifterTest : public ControlsTest {
 protected:
  void SetUp() override {
    // The position in this list is the gear index used throughout these tests, from 0 for Parking
    // to 3 for Drive. Changing the order means changing driveIndex and the expected indices too.
    const std::vector<std::string> gears = {"Parking", "Reverse", "Neutral", "Drive"};
    for (size_t i = 0; i < gears.size(); ++i) {
      engine::SceneObject& b = engine.CreateObject(gears[i], &shifter.object());
      shifter.gearButtons.push_back(&b.AddComponent<engine::Button>());
      shifter.BindGearButton(static_cast<int>(i), gears[i]);
    }
    shifter.driveIndex = 3;
    // The listener is added before the first frame because the shifter selects Drive during that
    // frame, and the first test expects to have heard it.
    game::GearShifter::GearShifted.Add(this, [this](const std::string& g) { shifted.push_back(g); });
    Frames(1);
  }
  // GearShifted is static and outlives the fixture. Left in place, the listener would write to the
  // shifted list of a destroyed test the next time any shifter raised the event.
  void TearDown() override { game::GearShifter::GearShifted.Remove(this); }
  // A press and a release dy pixels lower on the screen (negative: higher).
  void Swipe(float dy) {
    // Press and release come in the same frame with no moves between them, so the gear is decided
    // by the two end points. The 5 pixels sideways stand for an unsteady finger and must not
    // affect the result.
    const glm::vec2 c = CentreOf(shifter);
    Pointer(PointerPhase::Down, c);
    Pointer(PointerPhase::Up, c + glm::vec2(5, dy));
    Frames(1);
  }

  game::GearShifter& shifter = AddControl<game::GearShifter>("GearShifter", {200, 600});
  std::vector<std::string> shifted;
};

TEST_F(GearShifterTest, StartsInDriveThroughTheDriveButton) {
  EXPECT_EQ(shifted, std::vector<std::string>{"Drive"});
  EXPECT_EQ(shifter.gearIndex, 3);
}

TEST_F(GearShifterTest, SwipesWalkTheGearsAndStopAtBothEnds) {
  // The shifter starts at index 3. A downward swipe would go to 4 and is dropped without an event;
  // three upward swipes then walk 2, 1, 0, and a fourth is dropped in the same way.
  Swipe(80);  // down on the last gear: nothing
  EXPECT_EQ(shifted.size(), 1u);
  EXPECT_EQ(shifter.gearIndex, 3);

  Swipe(-80);
  Swipe(-80);
  Swipe(-80);
  EXPECT_EQ(shifter.gearIndex, 0);
  Swipe(-80);  // up on the first gear: nothing
  // Comparing the whole list, not just the last entry, also proves that the swipes at either end
  // raised no repeated gear.
  EXPECT_EQ(shifted, (std::vector<std::string>{"Drive", "Neutral", "Reverse", "Parking"}));
  EXPECT_EQ(shifter.gearIndex, 0);

  Swipe(80);
  EXPECT_EQ(shifted.back(), "Reverse");
  EXPECT_EQ(shifter.gearIndex, 1);
}

TEST_F(GearShifterTest, ATapReselectsAndAGearButtonMovesTheSwipeStart) {
  // With no vertical travel the gesture counts as a tap, which announces the current gear again
  // even though the index stays at 3.
  Swipe(0);
  EXPECT_EQ(shifted, (std::vector<std::string>{"Drive", "Drive"}));

  // The click has to update gearIndex as well as raise the event, otherwise the next swipe would
  // start from Drive. From Parking at 0, one swipe down gives Reverse at 1.
  shifter.gearButtons[0]->Click();
  EXPECT_EQ(shifted.back(), "Parking");
  EXPECT_EQ(shifter.gearIndex, 0);
  Swipe(80);
  EXPECT_EQ(shifted.back(), "Reverse");
}

// ---- pedals, hold buttons, horn ----

TEST_F(ControlsTest, PedalsHoldAndScaleTheirGraphicWhenTheyHaveOne) {
  for (bool withGraphic : {true, false}) {
    SCOPED_TRACE(withGraphic ? "with graphic" : "without graphic");
    auto& pedal = AddControl<game::ButtonPress>("Accelerator", {200, 200});
    // The child exists in both passes but is linked to the pedal only in the first. In the second
    // its scale must stay at 1, while the press itself still works without a graphic.
    engine::SceneObject& graphic = engine.CreateObject("Graphic", &pedal.object());
    if (withGraphic) pedal.buttonGraphic = &graphic;
    pedal.targetScale = 0.8f;
    pedal.animTime = 0.1f;

    Pointer(PointerPhase::Down, CentreOf(pedal));
    Frames(1);
    EXPECT_TRUE(pedal.IsHold);
    // At 0.02 s a frame, five frames make up the animTime of 0.1 s, so the scale has reached its
    // target when it is read.
    Frames(5);
    EXPECT_FLOAT_EQ(graphic.transform().localScale.x, withGraphic ? 0.8f : 1.0f);

    Pointer(PointerPhase::Up, CentreOf(pedal));
    Frames(1);
    EXPECT_FALSE(pedal.IsHold);
    Frames(5);
    EXPECT_FLOAT_EQ(graphic.transform().localScale.y, 1.0f);
    // The next pass puts its pedal in the same place, so this one has to go first or two pedals
    // would lie under the pointer.
    engine.Destroy(pedal.object());
    Frames(1);
  }
}

TEST_F(ControlsTest, HoldButtonsAreDownOnlyWhilePressed) {
  auto& left = AddControl<game::ButtonActions>("SteerLeft", {200, 200});
  Pointer(PointerPhase::Down, CentreOf(left));
  Frames(1);
  EXPECT_TRUE(left.IsHeldDown());
  Pointer(PointerPhase::Move, CentreOf(left) + glm::vec2(500, 0));  // sliding off keeps the hold
  Frames(1);
  EXPECT_TRUE(left.IsHeldDown());
  // The finger lifts away from the button, yet the button that took the press must still receive
  // the release, or it would stay held.
  Pointer(PointerPhase::Up, CentreOf(left) + glm::vec2(500, 0));
  Frames(1);
  EXPECT_FALSE(left.IsHeldDown());
}

TEST_F(ControlsTest, HornSoundsOnlyWithSoundOnButAlwaysTintsAndVibrates) {
  // The clip is declared outside the loop because both passes' audio sources keep a pointer to it.
  engine::AudioClip hornClip;
  hornClip.name = "Horn";
  hornClip.samples.assign(4410, 1000);
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    engine::SceneObject& audioObject = engine.CreateObject("AudioManager");
    audioObject.AddComponent<game::AudioManager>().isAudioOn = soundOn;
    auto& horn = AddControl<game::HornButtonPress>("Horn", {200, 200});
    auto& image = horn.object().AddComponent<engine::Image>();
    auto& source = horn.object().AddComponent<engine::AudioSource>();
    source.clip = &hornClip;
    // A looping source does not end by itself, so finding it silent after the release proves that
    // the release stopped it.
    source.loop = true;
    Frames(1);
    auto& device = dynamic_cast<engine::NullAudioBackend&>(engine.audio().backend());
    // The first frame may already have produced device events or pulses. Clearing both records
    // here leaves only what the press causes.
    device.ClearEvents();
    haptics().Clear();

    Pointer(PointerPhase::Down, CentreOf(horn));
    Frames(1);
    EXPECT_TRUE(horn.IsHold);
    EXPECT_EQ(image.color, horn.activeColor);
    EXPECT_EQ(haptics().pulses(), std::vector<engine::HapticStrength>{engine::HapticStrength::Medium});
    EXPECT_EQ(source.isPlaying(), soundOn);
    // With sound off the device must receive nothing at all, which is stricter than the source
    // merely not playing.
    EXPECT_EQ(device.events().empty(), !soundOn);

    Pointer(PointerPhase::Up, CentreOf(horn));
    Frames(1);
    EXPECT_FALSE(horn.IsHold);
    EXPECT_EQ(image.color, engine::Color::White());
    EXPECT_FALSE(source.isPlaying());

    engine.Destroy(horn.object());
    engine.Destroy(audioObject);
    Frames(1);
  }
}

// ---- back action ----

struct BackReceiver : game::MainInputAction::IUIActionsActions {
  void OnBackClick() override { ++clicks; }
  int clicks = 0;
};

TEST_F(ControlsTest, BackActionReachesEachReceiverOncePerPress) {
  // The action map is held by pointer so that the test can destroy it halfway while the receivers
  // are still alive.
  auto actions = std::make_unique<game::MainInputAction>(engine.input());
  EXPECT_TRUE(actions->Contains("BackClick"));
  EXPECT_EQ(actions->UIActions().BackClick().binding(), "*/{Back}");
  BackReceiver menus, other;
  actions->UIActions().AddCallbacks(&menus);
  actions->UIActions().AddCallbacks(&menus);  // a second add is ignored
  actions->UIActions().AddCallbacks(nullptr);

  // The press and the release get a step each. Without the release the key would stay down, and
  // the next call would not be a new press.
  auto pressEscape = [&] {
    engine.input().QueueKey(engine::Key::Escape, true);
    engine.Step(kStep);
    engine.input().QueueKey(engine::Key::Escape, false);
    engine.Step(kStep);
  };
  pressEscape();  // the map starts off
  EXPECT_EQ(menus.clicks, 0);
  actions->Enable();
  pressEscape();
  EXPECT_EQ(menus.clicks, 1);
  engine.input().QueueBack();  // a phone's back button
  engine.Step(kStep);
  EXPECT_EQ(menus.clicks, 2);

  // SetCallbacks replaces the whole set of receivers where AddCallbacks extends it, so menus stays
  // at 2 from here on.
  actions->UIActions().SetCallbacks(&other);
  pressEscape();
  EXPECT_EQ(menus.clicks, 2);
  EXPECT_EQ(other.clicks, 1);
  actions->UIActions().RemoveCallbacks(&menus);  // never added now: ignored
  actions->UIActions().RemoveCallbacks(&other);
  pressEscape();
  EXPECT_EQ(other.clicks, 1);

  actions->UIActions().AddCallbacks(&other);
  actions->Disable();
  pressEscape();
  EXPECT_EQ(other.clicks, 1);
  // The map is enabled again with other still registered, so the reset alone explains why the last
  // press goes unheard.
  actions->Enable();
  actions.reset();  // disposing takes its receivers away
  pressEscape();
  EXPECT_EQ(other.clicks, 1);
}

}  // namespace

// ---- flight controllers ----

class FlightTest : public ControlsTest {
 protected:
  FlightTest() {
    // With neither gravity nor angular damping, a change in the drone's spin can be put down to
    // the controller under test.
    drone.useGravity = false;
    drone.angularDamping = 0;
    droneObject.AddComponent<engine::SphereCollider>();
  }
  // Local angular velocity of the drone, radians/s.
  glm::vec3 LocalSpin() const { return drone.transform().InverseTransformDirection(drone.angularVelocity()); }

  engine::SceneObject& droneObject = engine.CreateObject("Drone");
  engine::RigidBody& drone = droneObject.AddComponent<engine::RigidBody>();
};

TEST_F(FlightTest, TouchSensitivityComesFromThePreference) {
  // The values do not simply rise with the names: Extreme gives 1.0, which is below the 1.2 of
  // High.
  const std::pair<const char*, float> cases[] = {{"Low", 0.3f}, {"Medium", 0.8f}, {"High", 1.2f}, {"Extreme", 1.0f}};
  for (const auto& [sensitivity, tilt] : cases) {
    SCOPED_TRACE(sensitivity);
    // The preference is stored before the control is created, and each case builds a new control,
    // so the value is picked up when that control starts.
    engine.preferences().SetString("sensitivity", sensitivity);
    auto& touch = AddControl<game::touchController>("TouchArea");
    Frames(1);
    EXPECT_FLOAT_EQ(touch.Tilt, tilt);
    engine.Destroy(touch.object());
  }
}

TEST_F(FlightTest, TouchDragPitchesInsideTheLimitsAndYaws) {
  auto& touch = AddControl<game::touchController>("TouchArea", {1000, 1000});
  touch.m_drone = &drone;
  struct Case {
    float pitch;  // the drone's pitch angle before the drag, degrees
    float dragY;  // screen pixels, negative is up the screen
    bool pitches;
  };
  // Pitch is given from 0 to 360, so 320 means 40 degrees nose up. There an upward drag is refused
  // while a downward one still turns the drone back; 350, only 10 degrees up, still allows the
  // upward drag.
  const Case cases[] = {
      {0, -100, true}, {25, -100, true}, {45, -100, false}, {320, 100, true}, {320, -100, false}, {350, -100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " drag " << c.dragY);
    drone.transform().SetLocalEulerAngles({c.pitch, 0, 0});
    // Without damping the spin from one case would carry into the next and hide the sign of the
    // new torque.
    drone.SetAngularVelocity(glm::vec3(0.0f));
    const glm::vec2 start = CentreOf(touch);
    Pointer(PointerPhase::Down, start);
    Pointer(PointerPhase::Move, start + glm::vec2(0, c.dragY));
    engine.Step(0.02);
    // A drag up the screen noses up: negative torque about the local x axis.
    if (c.pitches) EXPECT_EQ(LocalSpin().x < 0, c.dragY < 0) << LocalSpin().x;
    else EXPECT_NEAR(LocalSpin().x, 0.0f, 1e-6);
    Pointer(PointerPhase::Up, start);
    engine.Step(0.02);
  }

  drone.transform().SetLocalEulerAngles({0, 0, 0});
  drone.SetAngularVelocity(glm::vec3(0.0f));
  const glm::vec2 start = CentreOf(touch);
  Pointer(PointerPhase::Down, start);
  Pointer(PointerPhase::Move, start + glm::vec2(100, 0));
  engine.Step(0.02);
  EXPECT_GT(LocalSpin().y, 0.0f);
  Pointer(PointerPhase::Up, start);
  engine.Step(0.02);
  // The spin is recorded after the release has been handled. As nothing slows the drone, an
  // unchanged spin one step later means no torque was applied.
  const glm::vec3 spin = drone.angularVelocity();
  engine.Step(0.02);  // released: no more torque
  EXPECT_NEAR(glm::length(drone.angularVelocity() - spin), 0.0f, 1e-5);
}

TEST_F(FlightTest, JoystickMovesTurnsLiftsAndLevelsTheRoll) {
  auto& stick = engine.CreateObject("Joystick").AddComponent<game::joyStickControlls>();
  stick.Drone = &drone;
  stick.ForwardBackward = 10;
  stick.Tilt = 2;
  auto& slider = AddControl<engine::Slider>("Altitude");
  // The maximum is raised before the value is set, so that 5 lies inside the slider's range.
  slider.maxValue = 20;
  slider.SetValue(5);
  auto& hold = AddControl<game::ButtonActions>("AltitudeHold", {100, 100});
  stick.altitudeSlider = &slider;
  stick.altitudeButton = &hold;

  // Only the direction of the stick counts: (0.3, 0.3) still gives the full speed of 10, split
  // evenly into about 7.07 sideways and 7.07 forwards.
  stick.Move({0.3f, 0.3f});  // a diagonal is as strong as a full push
  engine.Advance(1.0, 0.02);
  const glm::vec3 v = drone.transform().InverseTransformDirection(drone.velocity());
  EXPECT_NEAR(glm::length(v), 10.0f, 0.5f);
  EXPECT_NEAR(v.x, v.z, 0.5f);
  EXPECT_GT(v.z, 0.0f);
  EXPECT_NEAR(v.y, 0.0f, 1e-3);

  stick.Move({0, 0});
  stick.RightMove({1, 0});
  engine.Step(0.02);
  EXPECT_GT(LocalSpin().y, 0.0f);
  EXPECT_NEAR(LocalSpin().x, 0.0f, 1e-6);
  stick.RightMove({0, 0});
  // The turn just tested is undone and the drone stopped and levelled, so that its lift points
  // along world y, the axis read below. The climb speed should then settle at the slider's 5.
  drone.SetAngularVelocity(glm::vec3(0.0f));
  drone.transform().SetLocalEulerAngles({0, 0, 0});
  hold.isHeldDown = true;
  drone.SetVelocity(glm::vec3(0.0f));
  engine.Advance(1.0, 0.02);
  EXPECT_NEAR(drone.velocity().y, 5.0f, 0.5f);

  hold.isHeldDown = false;
  struct Roll {
    float z;
    int sign;  // of the levelling torque about the local z axis
  };
  // Angles above 180 count as a roll the other way: 300 is -60 and is levelled by a positive
  // torque. Close to level there is a dead band, which holds 359.5 (half a degree off) but neither
  // 5 nor 355.
  for (const Roll r : {Roll{30, -1}, Roll{5, -1}, Roll{300, 1}, Roll{355, 1}, Roll{0, 0}, Roll{359.5f, 0}}) {
    SCOPED_TRACE(r.z);
    drone.transform().SetLocalEulerAngles({0, 0, r.z});
    drone.SetAngularVelocity(glm::vec3(0.0f));
    engine.Step(0.02);
    const float spin = LocalSpin().z;
    if (r.sign == 0) EXPECT_NEAR(spin, 0.0f, 1e-6);
    else EXPECT_EQ(spin > 0 ? 1 : -1, r.sign) << spin;
  }
}
