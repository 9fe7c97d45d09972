// The driving hub on the test track, worked through the display with pointer taps and
// holds: the engine button, what a physics step sends to the bus, cruise control, the
// throttle fall-back, steering by control mode, camera, gears, head lights, the ride stats,
// and switching the engine off on the move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "GameFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/data/SettingsFormat.h"
#include "game/driving/ButtonPress.h"
#include "game/driving/GearShifter.h"
#include "game/driving/PedalKeys.h"
#include "game/driving/SteeringHandler.h"
#include "game/menus/SettingsView.h"
#include "game/ride/EntrySignal.h"
#include "game/ride/RideCompletedView.h"

namespace game_test {
namespace {

using game::CameraState;
using game::ControllManager;
using engine::HapticStrength;

// Fingers, so holds and taps can overlap as on a touch screen.
constexpr int kGas = 1, kBrake = 2, kRight = 3, kLeft = 4;

// The tests call LoadTrack first, since the hub, bus and display they reach through the fixture
// come from the loaded scene. Most input goes through named display objects, and the results are
// read from the hub's static events or from the bus.
class DrivingHubTest : public TrackFixture {
 protected:
  engine::RecordingHaptics& haptics() { return dynamic_cast<engine::RecordingHaptics&>(engine().haptics()); }
  engine::Slider& throttle() { return *hub().m_AccelerationLevel; }
  bool Shown(const std::string& name) { return Object("DrivingCanvas/" + name).activeSelf(); }
  // Switches the ride to steering buttons, as the in-ride settings screen would.
  void UseButtons() {
    // Only the control mode is set; the other settings keep the defaults of a new SettingsFormat.
    // Raising the event is enough for the hub to change over, and no settings screen has to be
    // open.
    game::SettingsFormat settings;
    settings.controls = game::Controls::Buttons;
    game::SettingsView::SaveSettings.Raise(settings);
  }
  std::string WarningLine() { return Object("warningStatement").GetComponent<engine::Label>()->text; }
};

TEST_F(DrivingHubTest, TheEngineStartsTwoSecondsAfterEachTapAndStopsOnTheNext) {
  LoadTrack();
  std::vector<bool> status;
  // The listener is declared after the vector it writes to. Locals are destroyed in reverse order,
  // so it is unsubscribed before the vector goes away.
  ScopedListener<void(bool)> listen(ControllManager::EngineStatus, [&](bool on) { status.push_back(on); });
  EXPECT_TRUE(Shown("startEngineUI"));
  EXPECT_FALSE(throttle().interactable);
  // The result is dropped on purpose: the call clears what was recorded while the track loaded, so
  // that the next one reports only the sound of the tap.
  SoundsStarted();
  haptics().Clear();

  Tap("engineButton");
  EXPECT_FALSE(Shown("startEngineUI"));
  EXPECT_TRUE(throttle().interactable);
  EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"EngineStart"});
  EXPECT_EQ(haptics().pulses(), std::vector<HapticStrength>{HapticStrength::Heavy});
  Seconds(1);
  // The hub does not count as started until the delay has run out, so this tap is handled as
  // another start, not as a stop, and plays the starting sound again.
  Tap("engineButton");  // still starting: the tap schedules a second start
  EXPECT_FALSE(hub().isEngineStart());
  EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"EngineStart"});
  Seconds(0.85);  // 1.9 s after the first tap
  EXPECT_FALSE(hub().isEngineStart());
  EXPECT_TRUE(status.empty());
  // This takes the clock to about 2.1 s after the first tap, just past the two-second delay, so
  // the start is pinned between 1.9 and 2.1 s.
  Seconds(0.2);
  EXPECT_TRUE(hub().isEngineStart());
  EXPECT_EQ(hub().engineStartImg->color, hub().activeColor);
  EXPECT_EQ(status, std::vector<bool>{true});
  // The second tap came about a second after the first, so its own start falls due now and
  // announces true again although the engine is already running.
  Seconds(1);
  EXPECT_EQ(status, (std::vector<bool>{true, true}));

  // The pulses of the two starting taps are cleared so that only the one from the stopping tap is
  // compared: medium, where starting is heavy.
  haptics().Clear();
  Tap("engineButton");
  EXPECT_FALSE(hub().isEngineStart());
  EXPECT_EQ(status, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(Shown("startEngineUI"));
  EXPECT_FALSE(throttle().interactable);
  EXPECT_EQ(hub().engineStartImg->color, hub().inactiveColor);
  EXPECT_EQ(haptics().pulses(), std::vector<HapticStrength>{HapticStrength::Medium});
}

TEST_F(DrivingHubTest, WithTheEngineOffNothingIsSentThenBothPedalsSendAccelerationBeforeBrake) {
  LoadTrack();
  // The three listeners append to one string, so it records the order between different events as
  // well as their number.
  std::string sent;
  ScopedListener<void(float, bool)> a(ControllManager::Acceleration, [&](float, bool) { sent += 'A'; });
  ScopedListener<void()> b(ControllManager::Brake, [&] { sent += 'B'; });
  ScopedListener<void(float)> s(ControllManager::SteeringInput, [&](float) { sent += 'S'; });
  UseButtons();
  // The pedals and the right button go down before the engine starts and stay down, so the silence
  // of the first ten steps is due to the engine alone.
  Press("m_Acceration", kGas);
  Press("m_Brake", kBrake);
  Press("m_TurnRight", kRight);
  Steps(10);
  EXPECT_EQ(sent, "");

  StartEngine();
  // Starting the engine takes many steps, and those after the start have already sent commands.
  // Clearing here leaves exactly the two steps that follow.
  sent.clear();
  Steps(2);
  // Each step sends acceleration, brake and steering in that order. The order matters because the
  // bus acts on the latest pedal command: with the two swapped, pressing both pedals would drive
  // instead of brake.
  EXPECT_EQ(sent, "ABSABS");
  EXPECT_TRUE(bus().isBraking) << "the brake, sent last, wins";
  EXPECT_EQ(bus().driveTorque(), 0);
  EXPECT_FLOAT_EQ(bus().horizontalInput, 1);
}

TEST_F(DrivingHubTest, CruiseDrivesWithoutThePedalAndTheBrakeEndsItOnce) {
  LoadTrack();
  StartEngine();
  std::vector<bool> cruise;
  ScopedListener<void(bool)> listen(ControllManager::GetCruiseControl, [&](bool on) { cruise.push_back(on); });
  engine::Toggle& toggle = *hub().cruiseToggle;
  Tap("cruiseToggle");
  // The level is set after cruise is on. Set earlier, it would already have started to fall back,
  // because no pedal is held.
  throttle().SetValue(1200);
  Steps(5);
  EXPECT_TRUE(hub().cruseControl());
  EXPECT_FLOAT_EQ(bus().driveTorque(), 1200);
  EXPECT_FLOAT_EQ(throttle().value(), 1200) << "no fall-back under cruise control";

  // The brake is held for five steps, yet the list below may hold only one false: cruise has to
  // end on the first of them and not be announced again on the others.
  Press("m_Brake", kBrake);
  Steps(5);
  Release("m_Brake", kBrake);
  Steps(2);
  EXPECT_EQ(cruise, (std::vector<bool>{true, false}));
  EXPECT_FALSE(hub().cruseControl());
  // The switch on the display must follow when the brake ends cruise, otherwise the next tap would
  // turn off a switch that only looks on.
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(bus().driveTorque(), 0);

  Tap("cruiseToggle");  // the switch and the hub agree, so one tap turns it on again
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(hub().cruseControl());
}

TEST_F(DrivingHubTest, TheThrottleFallsBackOnlyWithThePedalUpAndNoCruise) {
  LoadTrack();
  StartEngine();
  struct Case {
    const char* what;
    bool pedal;
    bool cruise;
    float after;
  };
  // The slider loses 1000 units a second when nothing holds it, so half a second takes 800 down to
  // 300. A held pedal or cruise alone is enough to stop the fall.
  const Case cases[] = {
      {"released", false, false, 300},
      {"pedal held", true, false, 800},
      {"cruise on", false, true, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.pedal) Press("m_Acceration", kGas);
    if (c.cruise) Tap("cruiseToggle");
    // Pressing and tapping run steps of their own, during which the slider can fall, so the value
    // is set only after the pedal or the switch is in place.
    throttle().SetValue(800);
    Seconds(0.5);
    EXPECT_NEAR(throttle().value(), c.after, 1e-2);
    if (c.pedal) Release("m_Acceration", kGas);
    // Cruise is a switch, so a second tap is needed to leave the next case with it off.
    if (c.cruise) Tap("cruiseToggle");
  }
  // At 1000 units a second, 100 is used up after 0.1 s. The remaining 0.4 s show that the slider
  // stops at its minimum.
  throttle().SetValue(100);
  Seconds(0.5);
  EXPECT_EQ(throttle().value(), throttle().minValue) << "stops at the minimum";
}

// Keys and a pad on the virtual clock: the accelerator key pushes the throttle up, and does
// so again after the slider fell to zero; the trigger sets it in proportion; the throttle
// keys move it and hold it; the brake key brakes harder the longer it is held.
TEST_F(DrivingHubTest, KeysAndPadWorkTheThrottleAndTheBrakeWithoutTheSlider) {
  LoadTrack();
  StartEngine();
  engine::Input& input = engine().input();
  const float full = throttle().maxValue;
  ASSERT_GT(full, 2000);
  // The step handles the key straight away and adds a little time to each hold, which the 3 %
  // tolerances below allow for.
  auto key = [&](engine::Key k, bool down) {
    input.QueueKey(k, down);
    Steps(1);
  };

  throttle().SetValue(0);
  key(engine::Key::W, true);
  Seconds(1);
  EXPECT_NEAR(throttle().value(), full * 0.5f, full * 0.03f) << "half the range in a second";
  EXPECT_GT(bus().driveTorque(), 0);
  // Two more seconds would add another full range to the half already reached, so the throttle
  // must stop at its maximum.
  Seconds(2);
  EXPECT_FLOAT_EQ(throttle().value(), full);
  key(engine::Key::W, false);
  // At 1000 units a second a full slider needs full / 1000 seconds to empty; the extra half second
  // is margin.
  Seconds(full / 1000.0 + 0.5);
  EXPECT_EQ(throttle().value(), 0) << "fell back to nothing";
  EXPECT_EQ(bus().driveTorque(), 0);
  key(engine::Key::Up, true);  // held again: the bus is not stuck
  Seconds(0.5);
  // Half a second at half the range per second gives about a quarter of the range, safely over the
  // fifth asked for.
  EXPECT_GT(throttle().value(), full * 0.2f);
  EXPECT_GT(bus().driveTorque(), 0);
  key(engine::Key::Up, false);

  // The right trigger: the throttle where the trigger is.
  throttle().SetValue(0);
  // The travel goes up and then down again. A throttle that only rose, or that fell at its usual
  // slow rate, would miss the last value.
  for (float travel : {0.25f, 0.75f, 0.5f}) {
    input.SetPadAxis(game::PedalKeys::kThrottleAxis, travel);
    Steps(2);
    EXPECT_NEAR(throttle().value(), travel * full, 1) << travel;
    EXPECT_FLOAT_EQ(bus().driveTorque(), throttle().value());
  }
  input.SetPadAxis(game::PedalKeys::kThrottleAxis, 0);

  // R and F move the slider while held, and it does not fall back meanwhile.
  throttle().SetValue(full * 0.5f);
  // The throttle keys move the slider by half its range per second: 0.4 s of R lifts 0.5 to 0.7,
  // and 0.2 s of F brings it down to 0.6.
  key(engine::Key::R, true);
  Seconds(0.4);
  key(engine::Key::R, false);
  EXPECT_NEAR(throttle().value(), full * 0.7f, full * 0.03f);
  key(engine::Key::F, true);
  Seconds(0.2);
  const float held = throttle().value();
  EXPECT_NEAR(held, full * 0.6f, full * 0.03f);
  key(engine::Key::F, false);

  // The brake key: light at first, full after a second and a half.
  std::vector<float> pressure;
  ScopedListener<void(float)> listen(ControllManager::BrakeLevel, [&](float l) { pressure.push_back(l); });
  key(engine::Key::S, true);
  // One step after the key goes down the pressure has barely left its starting value, so the
  // wheels get less than 40 % of the brake force.
  EXPECT_NEAR(pressure.back(), game::PedalKeys::kBrakeStart, 0.05f);
  EXPECT_LT(bus().rearLeftWheel->brakeTorque, bus().brakeForce * 0.4f);
  // This is half of the ramp, and 0.65 lies midway between a start of about 0.3 and full pressure
  // at 1.
  Seconds(0.75);
  EXPECT_NEAR(pressure.back(), 0.65f, 0.05f);
  // The key has now been held for about 1.75 s, longer than the ramp, so the pressure has to sit
  // at exactly 1 and not run past it.
  Seconds(1);
  EXPECT_FLOAT_EQ(pressure.back(), 1);
  EXPECT_FLOAT_EQ(bus().rearLeftWheel->brakeTorque, bus().brakeForce);
  key(engine::Key::S, false);
  // The left trigger brakes in proportion.
  input.SetPadAxis(game::PedalKeys::kBrakeAxis, 0.4f);
  Steps(2);  // the bus takes the pressure in the step after the hub sends it
  EXPECT_FLOAT_EQ(bus().rearLeftWheel->brakeTorque, bus().brakeForce * 0.4f);
  input.SetPadAxis(game::PedalKeys::kBrakeAxis, 0);
  // A finger on the pedal brakes fully, as before.
  Press("m_Brake", kBrake);
  Steps(1);
  EXPECT_FLOAT_EQ(bus().rearLeftWheel->brakeTorque, bus().brakeForce);
  Release("m_Brake", kBrake);
}

TEST_F(DrivingHubTest, TheCruiseKeyWorksTheSwitch) {
  LoadTrack();
  StartEngine();
  engine().input().QueueKey(engine::Key::X, true);
  Steps(1);
  // The key has to come up before it can be pressed a second time. Each press flips cruise once,
  // and the switch on the display has to change with it.
  engine().input().QueueKey(engine::Key::X, false);
  Steps(1);
  EXPECT_TRUE(hub().cruseControl());
  EXPECT_TRUE(hub().cruiseToggle->isOn());
  engine().input().QueueKey(engine::Key::X, true);
  Steps(1);
  EXPECT_FALSE(hub().cruseControl());
  EXPECT_FALSE(hub().cruiseToggle->isOn());
}

TEST_F(DrivingHubTest, TappingAGearLetterSelectsItsGear) {
  LoadTrack();
  // No letter follows itself, so each tap has to change the gear and cannot pass on what the tap
  // before it left behind.
  const std::pair<const char*, const char*> taps[] = {
      {"gearR", "Reverse"}, {"gearP", "Parking"}, {"gearD", "Drive"}, {"gearN", "Neutral"}};
  for (const auto& [letter, gear] : taps) {
    Tap(letter);
    // One side is made a std::string so that the text is compared and not the addresses of two
    // character arrays.
    EXPECT_EQ(game::GearName(bus().gearState), std::string(gear)) << letter;
  }
}

TEST_F(DrivingHubTest, SteeringFollowsTheControlMode) {
  LoadTrack();
  EXPECT_EQ(hub().currentControl(), game::Controls::steeringWheels) << "a fresh save steers with the wheel";
  UseButtons();
  StartEngine();
  // No steering expected below comes near -99, so a press that sent nothing would show up at once.
  float steer = -99;
  ScopedListener<void(float)> listen(ControllManager::SteeringInput, [&](float v) { steer = v; });

  Press("m_TurnRight", kRight);
  EXPECT_EQ(steer, 1);
  // Both buttons are now down. Right is preferred over left instead of the two cancelling out, and
  // letting go of right hands the steering to the left button still held.
  Press("m_LeftTurn", kLeft);
  EXPECT_EQ(steer, 1) << "right wins";
  Release("m_TurnRight", kRight);
  EXPECT_EQ(steer, -1);
  Release("m_LeftTurn", kLeft);
  EXPECT_EQ(steer, 0);

  struct Case {
    game::Controls mode;
    bool wheel;
    bool buttons;
  };
  // Every mode is entered from a different one, so each case checks that the old controls are
  // hidden as well as that the new ones appear. Tilt steering needs neither.
  const Case cases[] = {
      {game::Controls::Gyro, false, false},
      {game::Controls::steeringWheels, true, false},
      {game::Controls::Buttons, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    game::SettingsFormat settings;
    settings.controls = c.mode;
    game::SettingsView::SaveSettings.Raise(settings);
    EXPECT_EQ(hub().m_Steering->object().activeSelf(), c.wheel);
    EXPECT_EQ(hub().steeringButtons->activeSelf(), c.buttons);
  }

  // Tilt steering is the tilt times the gain, unclamped, and so is the wheels' angle.
  game::SettingsFormat gyro;
  gyro.controls = game::Controls::Gyro;
  game::SettingsView::SaveSettings.Raise(gyro);
  // A sideways tilt of 0.5 is expected to give 2.0, a gain of 4. Both the wheel and the buttons
  // stay within 1, so this also proves that tilt is not cut off there.
  engine().input().SetAcceleration({0.5f, -0.85f, 0});
  Steps(1);
  EXPECT_FLOAT_EQ(steer, 2.0f);
  // The hub has already sent the value; one more step lets the bus turn it into a wheel angle.
  Steps(1);
  EXPECT_FLOAT_EQ(bus().frontLeftWheel->steerAngle, 2.0f * bus().turnSpeed);

  // The next ride opens in the mode the settings screen saved.
  store().mainDataModel.settingsData.controls = game::Controls::Gyro;
  ASSERT_TRUE(engine().scenes().LoadSceneNow("TestTrack"));
  Steps(1);
  EXPECT_EQ(hub().currentControl(), game::Controls::Gyro);
  EXPECT_FALSE(hub().m_Steering->object().activeSelf());
  EXPECT_FALSE(hub().steeringButtons->activeSelf());
}

TEST_F(DrivingHubTest, CameraTapsAlternateStartingWithTheDriversView) {
  LoadTrack();
  std::vector<CameraState> states;
  ScopedListener<void(CameraState)> listen(ControllManager::CameraChange, [&](CameraState s) { states.push_back(s); });
  // Three taps are the fewest that show the view going out, back and out again. Only the middle
  // one selects ArialView, which is why its log line is expected once.
  for (int i = 0; i < 3; ++i) Tap("cameraButton");
  EXPECT_EQ(states, (std::vector<CameraState>{CameraState::DriverView, CameraState::ArialView, CameraState::DriverView}));
  EXPECT_EQ(run().log().Count("Drovan got Camera call at controlManager ArialView"), 1);
}

TEST_F(DrivingHubTest, OnlyReverseShowsTheRearView) {
  LoadTrack();
  std::vector<bool> rear;
  ScopedListener<void(bool)> listen(ControllManager::RearViewCamera, [&](bool on) { rear.push_back(on); });
  struct Case {
    const char* gear;
    game::GearState state;
  };
  // Reverse comes twice with Parking in between, so the rear view has to come back after being
  // hidden. Going from Drive to Neutral covers a change where it is off before and after.
  const Case cases[] = {{"Reverse", game::GearState::Reverse},
                        {"Parking", game::GearState::Parking},
                        {"Reverse", game::GearState::Reverse},
                        {"Drive", game::GearState::Drive},
                        {"Neutral", game::GearState::Neutral}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gear);
    rear.clear();
    game::GearShifter::GearShifted.Raise(c.gear);
    const bool reverse = c.state == game::GearState::Reverse;
    EXPECT_EQ(hub().m_RearView->object().activeSelf(), reverse);
    // Every shift sends exactly one event, even when the rear view was already hidden, so
    // listeners can rely on being told after each gear change.
    EXPECT_EQ(rear, std::vector<bool>{reverse});
    EXPECT_EQ(bus().gearState, c.state);
  }
}

TEST_F(DrivingHubTest, HeadLightButtonTintsAndSwitchesTheBusLamps) {
  LoadTrack();
  std::vector<bool> lights;
  ScopedListener<void(bool)> listen(ControllManager::TurnOnHeadLights, [&](bool on) { lights.push_back(on); });
  // The lamps must start dark, or the first tap would switch them off and the expected order would
  // be reversed.
  ASSERT_FALSE(bus().headLights->activeSelf());
  Tap("headLightButton");
  EXPECT_EQ(hub().headLightImg->color, hub().activeColor);
  EXPECT_TRUE(bus().headLights->activeSelf());
  Tap("headLightButton");
  EXPECT_EQ(hub().headLightImg->color, hub().inactiveColor);
  EXPECT_FALSE(bus().headLights->activeSelf());
  EXPECT_EQ(lights, (std::vector<bool>{true, false}));
}

TEST_F(DrivingHubTest, RideStatsGatherTheRideAndMoveNoCoins) {
  LoadTrack();
  // A negative time cannot come from a running clock, so finding -7 in the stats shows that they
  // pass on the timer's answer unchanged.
  ScopedListener<int()> timer(ControllManager::GetTimer, [] { return -7; });
  const int coins = store().mainDataModel.playerDataModel.coins;
  // Three of the five signals are obeyed and two are not, so the counters must read 3 and 2. The
  // last one is a violation, which leaves the fine on the warning line for the next check.
  for (bool fine : {true, false, true, false, false}) game::EntrySignal::GetTrafficSignal.Raise(fine);
  EXPECT_EQ(WarningLine(), "Traffic Violation Fine: <color=#FF0000> 50 </color>");
  Tap("towButton");
  // The event carries a number of crashes, so a single raise with 4 has to appear as 4 in the
  // stats and not as one crash.
  game::BusController::CrashCounter.Raise(4);

  const game::RideStats stats = game::RideCompletedView::GetActStats.Raise();
  EXPECT_EQ(stats.time, -7);
  EXPECT_EQ(stats.trafficObey, 3);
  EXPECT_EQ(stats.trafficDisobey, 2);
  EXPECT_EQ(stats.towCount, 1);
  EXPECT_EQ(stats.crash, 4);
  // The warning names a fine of 50 and the bus was towed, yet neither may touch the player's coins
  // while the ride is being counted.
  EXPECT_EQ(store().mainDataModel.playerDataModel.coins, coins);
}

TEST_F(DrivingHubTest, SwitchingTheEngineOffOnTheMoveCoastsKeepingSteeringAndBrakes) {
  LoadTrack();
  UseButtons();
  // Both controls are held before the engine starts and are never released, so the bus drives off
  // and turns as soon as it runs.
  Press("m_Acceration", kGas);
  Press("m_TurnRight", kRight);
  StartEngine();
  const float startZ = busObject().transform().position().z;
  Seconds(3);
  // This is an ASSERT because the coasting checks further down would mean nothing for a bus that
  // never moved.
  ASSERT_GT(glm::length(body().velocity()), 1.0f) << "the bus does not move under drive torque";
  EXPECT_GT(busObject().transform().position().z, startZ + 1);

  Tap("engineButton");
  Steps(1);
  // The speed is taken one step after the engine stops and serves twice: as the upper bound for
  // the coasting bus and as the input for the steering angle.
  const float coasting = glm::length(body().velocity());
  // The accelerator is still held here, so the zero input comes from the engine being off and not
  // from a lifted pedal.
  EXPECT_EQ(bus().verticalInput, 0);
  EXPECT_EQ(bus().rearLeftWheel->motorTorque, 0);
  EXPECT_FALSE(bus().isBraking);
  EXPECT_NEAR(bus().frontLeftWheel->steerAngle, bus().SteerAngleAt(coasting), 0.5f) << "still steered right";
  Steps(25);
  EXPECT_GT(glm::length(body().velocity()), 0.5f) << "rolls on";
  EXPECT_LT(glm::length(body().velocity()), coasting);

  // Braking when the engine goes off keeps the brakes on.
  ControllManager::Brake.Raise();
  ControllManager::EngineStatus.Raise(false);
  Steps(1);
  EXPECT_TRUE(bus().isBraking);
  EXPECT_EQ(bus().rearRightWheel->brakeTorque, bus().brakeForce);
}

// A builder that adds the bus before the hub: the hub still runs first in each physics
// step, so the pedal reaches the wheels in the step it is pressed, not one later.
TEST(StepOrderTest, TheHubCommandsTheBusInTheSameStepEvenWhenTheBusWasAddedFirst) {
  // This test builds a small world of its own without the track fixture, because it needs control
  // over the order in which the bus and the hub are added.
  engine::Engine e;
  e.log().SetConsole(false);
  auto assets = content::MakeGameAssets();
  content::RegisterContent(e, *assets);
  game::BusController* bus = nullptr;
  ControllManager* hub = nullptr;
  game::ButtonPress* pedal = nullptr;
  engine::Slider* throttle = nullptr;
  {
    engine::World::BuildScope build(e.world());
    engine::SceneObject& floor = e.CreateObject("floor");
    // The floor is 1 thick and centred at -0.5, which puts its top at height 0. The bus is then
    // placed 0.05 above it and settles in the first half second.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().size = {200, 1, 200};
    engine::SceneObject& root = e.Instantiate(*e.resources().LoadAll("Buses").at(0));
    root.transform().SetPosition({0, 0.05f, 0});
    bus = root.GetComponent<game::BusController>();
    engine::SceneObject& display = e.CreateObject("ControllManager");
    hub = &display.AddComponent<ControllManager>();
    pedal = &e.CreateObject("accelerator", &display).AddComponent<game::ButtonPress>();
    throttle = &e.CreateObject("throttle", &display).AddComponent<engine::Slider>();
    throttle->maxValue = 5000;
    // The pedal and throttle are linked before the build scope closes, so the hub has both of them
    // by the time the first step runs.
    hub->m_Acceration = pedal;
    hub->m_AccelerationLevel = throttle;
  }
  ASSERT_NE(bus, nullptr);
  e.Advance(0.5, 0.02);
  hub->EngineStart();
  // The 2.5 s cover the two-second start delay. The pedal is still up, so the zero torque checked
  // next is the starting point for the single-step comparison.
  e.Advance(2.5, 0.02);
  ASSERT_TRUE(hub->isEngineStart());
  ASSERT_EQ(bus->rearLeftWheel->motorTorque, 0.0f);

  throttle->SetValue(2000);
  // The flag is set directly because a pointer press would need frames of its own, and the test
  // has to know exactly which step sees the pedal first.
  pedal->IsHold = true;
  e.Step(0.02);  // exactly one physics step
  EXPECT_FLOAT_EQ(bus->rearLeftWheel->motorTorque, 2000.0f);
  EXPECT_FLOAT_EQ(bus->rearRightWheel->motorTorque, 2000.0f);
  pedal->IsHold = false;
  // Letting go has to be just as quick: one step later the wheels carry no torque, whatever the
  // slider still shows.
  e.Step(0.02);
  EXPECT_EQ(bus->rearLeftWheel->motorTorque, 0.0f);
}

}  // namespace
}  // namespace game_test
