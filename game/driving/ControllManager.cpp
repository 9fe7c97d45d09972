/*
 * Collects input from the on-screen controls, the keys and the device's tilt, and passes it on
 * through static channels, so the hub needs no pointer to the bus. Button and channel handlers
 * keep the shared state: engine and cruise flags, control mode and ride counters. The physics step
 * reads that state together with the throttle slider, which holds the throttle level between
 * steps. Nothing is sent from the physics step until the engine flag is set, which happens in a
 * delayed call after the start button. Ride statistics are kept here and handed over when the
 * completion view asks for them.
 */
#include "game/driving/ControllManager.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/services/Haptics.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/Image.h"
#include "game/data/MainDataManager.h"
#include "game/driving/BusController.h"
#include "game/driving/ButtonActions.h"
#include "game/driving/ButtonPress.h"
#include "game/driving/GearShifter.h"
#include "game/driving/FuelManager.h"
#include "game/driving/SteeringHandler.h"
#include "game/menus/SettingsView.h"
#include "game/presentation/AudioManager.h"
#include "game/ride/EntrySignal.h"
#include "game/ride/NavigationManager.h"
#include "game/ride/RideCompletedView.h"
#include "game/ride/RouteSelectionView.h"
#include "game/ride/TriggerEnter.h"
#include "game/ride/WarningManager.h"

namespace game {
namespace {

// The switch has no default, so a compiler can warn when a new camera state lacks a name; the
// return after it covers values outside the enumeration.
const char* CameraName(CameraState s) {
  switch (s) {
    case CameraState::DriverView: return "DriverView";
    case CameraState::ArialView: return "ArialView";
    case CameraState::view360: return "view360";
    case CameraState::ReverseCamera: return "ReverseCamera";
  }
  return "?";
}

// Does nothing in a scene without an audio manager.
void Play(const char* sound) {
  if (AudioManager::Instance) AudioManager::Instance->Play2Dsound(sound);
}

}  // namespace

// Each listener is registered under this object as its key, and the lambdas capture this, so every
// channel added here needs its matching Remove in OnDisable. Otherwise a raise could call into a
// component that is disabled or gone.
void ControllManager::OnEnable() {
  BusController::SetRange_Acc_Steering.Add(this, [this](float s, float a) { SetRange(s, a); });
  BusController::CrashCounter.Add(this, [this](int c) { CrashCount(c); });
  GearShifter::GearShifted.Add(this, [this](const std::string& g) { GearShift(g); });
  EntrySignal::GetTrafficSignal.Add(this, [this](bool fine) { GetTrafficSIgnal(fine); });
  NavigationManager::DistanceCovered.Add(this, [this](int v) { DistanceSlider(v); });
  // This listener returns a value: whoever raises the channel gets the ride's statistics back.
  RideCompletedView::GetActStats.Add(this, [this] { return BringRideStats(); });
  TriggerEnter::ParkedSuccessfully.Add(this, [] {});
  RouteSelectionView::UpdateTime.Add(this, [this](int t) { TimeFix(t); });
  SettingsView::SaveSettings.Add(this, [this](const SettingsFormat& s) { SettingChange(s); });
  FuelManager::FuelUIUpdate.Add(this, [this](float percent) {
    if (m_fuelSlider) m_fuelSlider->SetValue(percent);
  });
}

void ControllManager::OnDisable() {
  BusController::SetRange_Acc_Steering.Remove(this);
  BusController::CrashCounter.Remove(this);
  GearShifter::GearShifted.Remove(this);
  EntrySignal::GetTrafficSignal.Remove(this);
  NavigationManager::DistanceCovered.Remove(this);
  RideCompletedView::GetActStats.Remove(this);
  TriggerEnter::ParkedSuccessfully.Remove(this);
  RouteSelectionView::UpdateTime.Remove(this);
  SettingsView::SaveSettings.Remove(this);
  FuelManager::FuelUIUpdate.Remove(this);
}

void ControllManager::OnFirstFrame() {
  // The store may be null; the control mode then stays at its default, Buttons, and the wheel
  // picture is left as built.
  const MainDataManager* store = MainDataManager::instance;
  if (store) {
    currentControl_ = store->mainDataModel.settingsData.controls;
    if (settingsScritables) settingsScritables->controls = currentControl_;
  }
  ApplyControlMode(currentControl_);
  if (store && store->steeringConsoleData && m_Steering && m_Steering->steeringWheel) {
    const auto& wheels = store->steeringConsoleData->GetSteeringData;
    const int index = store->mainDataModel.playerDataModel.steeringIndex;
    // The saved index is checked against the list before use. The image keeps a pointer to the
    // sprite inside the steering data, so that list must outlive the image and must not be
    // reallocated while it is shown.
    if (index >= 0 && static_cast<size_t>(index) < wheels.size())
      if (auto* image = m_Steering->steeringWheel->GetComponent<engine::Image>()) image->sprite = &wheels[index].steeringimg;
  }
  // Without a store the first cluster is used. An index outside the list leaves every cluster
  // hidden: with two clusters, index 2 shows none.
  const int cluster = store ? store->mainDataModel.playerDataModel.instrumentalCluster : 0;
  // All clusters are switched off first, so at most one is visible whatever the scene had active.
  for (engine::SceneObject* c : instrumentalClusters)
    if (c) c->SetActive(false);
  if (cluster >= 0 && static_cast<size_t>(cluster) < instrumentalClusters.size() && instrumentalClusters[cluster])
    instrumentalClusters[cluster]->SetActive(true);
  isEngineStart_ = false;
  if (startEngineUI) startEngineUI->SetActive(true);
  if (m_AccelerationLevel) m_AccelerationLevel->interactable = false;
}

// Shows the controls of one mode and hides the others: Gyro hides both the buttons and the wheel,
// as tilt needs neither. It changes visibility alone; OnPhysicsStep picks the input source from
// currentControl_, so callers set that field as well.
void ControllManager::ApplyControlMode(Controls mode) {
  engine::SceneObject* wheel = m_Steering ? &m_Steering->object() : nullptr;
  switch (mode) {
    case Controls::Buttons:
      if (steeringButtons) steeringButtons->SetActive(true);
      if (wheel) wheel->SetActive(false);
      break;
    case Controls::Gyro:
      if (steeringButtons) steeringButtons->SetActive(false);
      if (wheel) wheel->SetActive(false);
      break;
    case Controls::steeringWheels:
      if (steeringButtons) steeringButtons->SetActive(false);
      if (wheel) wheel->SetActive(true);
      break;
  }
}

void ControllManager::OnPhysicsStep() {
  // With the engine off no throttle, brake or steering command is raised, and the slider is left
  // where it stands.
  if (!isEngineStart_) return;
  const float dt = static_cast<float>(engine().time().deltaTime);
  // The keys are stepped before anything below reads them, so the whole step works from one key
  // state.
  keys_.Step(PedalKeys::Read(engine().input()), dt);
  const bool accelHeld = (m_Acceration && m_Acceration->IsHold) || keys_.gasHeld();
  // Key throttle is written into the slider and read back from it just below, so finger and keys
  // share one level and the key change counts in this same step.
  if (m_AccelerationLevel)
    m_AccelerationLevel->SetValue(
        keys_.Throttle(m_AccelerationLevel->value(), m_AccelerationLevel->minValue, m_AccelerationLevel->maxValue));
  const float level = m_AccelerationLevel ? m_AccelerationLevel->value() : 0.0f;
  // The level is sent even when no pedal is held; the flag tells the listener whether the pedal, a
  // gas key or cruise control is asking for throttle.
  if (Acceleration.HasListeners()) Acceleration.Raise(level, cruseControl_ || accelHeld);
  // The pressure goes out before Brake, so a listener already has this step's value when the brake
  // itself is raised.
  if ((m_Brake && m_Brake->IsHold) || keys_.brakeHeld()) {
    if (BrakeLevel.HasListeners()) BrakeLevel.Raise(keys_.brakeLevel());
    if (Brake.HasListeners()) Brake.Raise();
    // Acceleration was raised above with cruise still on, so its listeners see cruise end one step
    // later. The slider's fall at the end of this step already sees it off.
    CruiseOffByBrake();
  }
  float steer = 0;
  switch (currentControl_) {
    case Controls::Buttons:
      // Right is tested first, so holding both buttons steers right (1) rather than cancelling
      // out.
      steer = m_TurnRight && m_TurnRight->IsHeldDown() ? 1.0f : (m_LeftTurn && m_LeftTurn->IsHeldDown() ? -1.0f : 0.0f);
      break;
    case Controls::steeringWheels:
      steer = m_Steering ? m_Steering->steerInput : 0.0f;
      break;
    case Controls::Gyro:
      // With the default sensitivity of 4, an x reading of 0.25 gives a steer of 1. The product is
      // not clamped here, so a reading of 0.5 sends 2.
      steer = engine().input().acceleration().x * gyroSensitivity;
      break;
  }
  if (SteeringInput.HasListeners()) SteeringInput.Raise(steer);
  // With nothing holding the throttle the slider falls by 1000 units per second, which is 20 per
  // step at a 0.02 s step. This comes after the Acceleration raise, so the lower level is first
  // sent in the next step.
  if (!accelHeld && !cruseControl_ && !keys_.holdsThrottle() && m_AccelerationLevel)
    m_AccelerationLevel->SetValue(m_AccelerationLevel->value() - 1000.0f * dt);
}

void ControllManager::OnFrame() {
  // The engine and cruise keys work their buttons as a tap would, while the buttons show.
  const engine::Input& input = engine().input();
  // The key is ignored while the button is hidden, including when a parent of it is inactive.
  if (input.GetKeyDown(engine::Key::Space) && engineStartImg && engineStartImg->object().activeInHierarchy())
    EngineStart();
  // Going through SetIsOn runs the toggle's own handler, so the key and a tap change cruise
  // control by the same path.
  if (input.GetKeyDown(engine::Key::X) && cruiseToggle && cruiseToggle->object().activeInHierarchy())
    cruiseToggle->SetIsOn(!cruiseToggle->isOn());
}

// One button both stops and starts. Stopping takes effect at once, while starting first changes
// the display and plays the sound and leaves the flag to StartEngine.
void ControllManager::EngineStart() {
  if (isEngineStart_) {
    isEngineStart_ = false;
    if (engineStartImg) engineStartImg->color = inactiveColor;
    if (EngineStatus.HasListeners()) EngineStatus.Raise(false);
    if (startEngineUI) startEngineUI->SetActive(true);
    if (m_AccelerationLevel) m_AccelerationLevel->interactable = false;
    engine().haptics().Pulse(engine::HapticStrength::Medium);
    return;
  }
  if (startEngineUI) startEngineUI->SetActive(false);
  if (m_AccelerationLevel) m_AccelerationLevel->interactable = true;
  Play("EngineStart");
  engine().haptics().Pulse(engine::HapticStrength::Heavy);
  // isEngineStart_ stays false until this delayed call runs, so the physics step sends no commands
  // while the start sound begins.
  Invoke("StartEngine", 2.0, [this] { StartEngine(); });
}

void ControllManager::StartEngine() {
  isEngineStart_ = true;
  if (engineStartImg) engineStartImg->color = activeColor;
  if (EngineStatus.HasListeners()) EngineStatus.Raise(true);
}

// Flips the flag rather than reading the toggle, so flag and toggle agree only if each change of
// the toggle calls this exactly once.
void ControllManager::CruseControll() {
  cruseControl_ = !cruseControl_;
  if (GetCruiseControl.HasListeners()) GetCruiseControl.Raise(cruseControl_);
  Play("ButtonClick");
  engine().haptics().Pulse(engine::HapticStrength::Medium);
}

void ControllManager::CruiseOffByBrake() {
  // The brake calls this in each step it is held; returning early means listeners hear of the
  // switch-off once, not once per step.
  if (!cruseControl_) return;
  cruseControl_ = false;
  // The toggle is switched without its handler, which would toggle cruise control again.
  if (cruiseToggle) cruiseToggle->SetIsOnWithoutNotify(false);
  if (GetCruiseControl.HasListeners()) GetCruiseControl.Raise(false);
}

// Forwards the shifter's choice to the hub's own listeners. Any gear other than the exact string
// "Reverse" hides the rear view and turns its camera off, so leaving reverse needs no separate
// call.
void ControllManager::GearShift(const std::string& status) {
  if (GearStatus.HasListeners()) GearStatus.Raise(status);
  const bool reverse = status == "Reverse";
  if (m_RearView) m_RearView->object().SetActive(reverse);
  if (RearViewCamera.HasListeners()) RearViewCamera.Raise(reverse);
  Play("ButtonClick");
  engine().haptics().Pulse(engine::HapticStrength::Medium);
}

void ControllManager::HeadLights() {
  isLightOn = !isLightOn;
  if (headLightImg) headLightImg->color = isLightOn ? activeColor : inactiveColor;
  if (TurnOnHeadLights.HasListeners()) TurnOnHeadLights.Raise(isLightOn);
  engine().haptics().Pulse(engine::HapticStrength::Medium);
}

void ControllManager::CameraSwitch() {
  // The index alternates between 0 and 1, so this button reaches ArialView and DriverView and none
  // of the other states.
  cameraIndex = cameraIndex + 1 >= 2 ? 0 : cameraIndex + 1;
  cameraState = cameraIndex == 0 ? CameraState::ArialView : CameraState::DriverView;
  engine().log().Info(fmt::format("Drovan got Camera call at controlManager {}", CameraName(cameraState)));
  if (CameraChange.HasListeners()) CameraChange.Raise(cameraState);
  Play("ButtonClick");
  engine().haptics().Pulse(engine::HapticStrength::Medium);
}

void ControllManager::TowBus() {
  if (GetTowService.HasListeners()) GetTowService.Raise();
  // Each tap adds one to the ride's tow count, whether or not a listener took the request.
  ++towCallCount;
  Play("ButtonClick");
  engine().haptics().Pulse(engine::HapticStrength::Medium);
  Warn("Tow Charges <color=#FF0000> {} </color>", GetFineData ? GetFineData->towFine : 0);
}

void ControllManager::SetRange(float maxSteeringAngle, float maxAcceration) {
  // The new limit affects the throttle at once: with the slider at 80 and a new maximum of 50, the
  // value becomes 50. Slider listeners are not told, since the driver did not move it.
  if (m_AccelerationLevel) {
    // As a slider re-clamps its value when its range changes.
    m_AccelerationLevel->maxValue = maxAcceration;
    m_AccelerationLevel->SetValueWithoutNotify(m_AccelerationLevel->value());
  }
  if (m_Steering) m_Steering->maxSteeringAngle = maxSteeringAngle;
}

void ControllManager::CrashCount(int count) {
  // The channel carries the running total, so it replaces the stored count; adding it would count
  // earlier crashes again.
  crashCount = count;
  Warn("Rash Driving Crash Fine <color=#FF0000> {} </color>", GetFineData ? GetFineData->crashFine : 0);
}

// True means the signal was violated and brings a fine; false counts as a signal obeyed and shows
// no message.
void ControllManager::GetTrafficSIgnal(bool fine) {
  if (fine) {
    ++trafficViolations;
    Warn("Traffic Violation Fine: <color=#FF0000> {} </color>", GetFineData ? GetFineData->trafficFine : 0);
  } else {
    ++trafficAbides;
  }
}

void ControllManager::DistanceSlider(int value) {
  if (m_DistanceCovered) m_DistanceCovered->SetValue(static_cast<float>(value));
}

RideStats ControllManager::BringRideStats() {
  RideStats stats;
  // This channel returns a value, so it is raised only when a timer is listening; without one the
  // ride time is reported as 0.
  stats.time = GetTimer.HasListeners() ? GetTimer.Raise() : 0;
  stats.trafficObey = trafficAbides;
  stats.trafficDisobey = trafficViolations;
  stats.towCount = towCallCount;
  stats.crash = crashCount;
  return stats;
}

// Takes effect during the ride: the controls on screen change now and the next physics step reads
// the new source. The shared settings object is updated too, so its readers see the same mode.
void ControllManager::SettingChange(const SettingsFormat& settings) {
  currentControl_ = settings.controls;
  if (settingsScritables) settingsScritables->controls = settings.controls;
  ApplyControlMode(currentControl_);
}

void ControllManager::Warn(const char* format, int amount) {
  // The format is a run-time string, which fmt accepts only through fmt::runtime and checks while
  // formatting. Each caller's text therefore needs a placeholder that suits one int, as a
  // malformed one throws. Without a warning manager the message is dropped.
  if (WarningManager::instance) WarningManager::instance->SendWarningUI(fmt::format(fmt::runtime(format), amount));
}

bool ControllManager::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  // Counters and the control mode are given as doubles, the mode by its enumeration number, but
  // the camera state by name. An unknown name returns false and leaves out untouched.
  if (name == "isEngineStart") out = isEngineStart_;
  else if (name == "cruseControl") out = cruseControl_;
  else if (name == "trafficAbides") out = static_cast<double>(trafficAbides);
  else if (name == "trafficViolations") out = static_cast<double>(trafficViolations);
  else if (name == "towCallCount") out = static_cast<double>(towCallCount);
  else if (name == "crashCount") out = static_cast<double>(crashCount);
  else if (name == "cameraState") out = std::string(CameraName(cameraState));
  else if (name == "currentControl") out = static_cast<double>(static_cast<int>(currentControl_));
  else return false;
  return true;
}

}  // namespace game
