// The driving display's hub: every physics step while the engine runs it
// turns the pedals, throttle slider and steering control of the chosen mode
// into driving commands for the bus, handles the display's buttons, counts
// the ride's statistics and shows each fine on the warning line.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/core/Channel.h"
#include "game/core/Enums.h"
#include "game/core/RideStats.h"
#include "game/data/FineData.h"
#include "game/data/SettingsFormat.h"
#include "game/data/SettingsScritables.h"
#include "game/driving/PedalKeys.h"

namespace engine {
class Image;
class RawImage;
class SceneObject;
class Slider;
class Toggle;
}  // namespace engine

namespace game {

class ButtonActions;
class ButtonPress;
class SteeringHandler;

class ControllManager : public engine::Component {
 public:
  // The hub sends this step's commands before the bus reads them.
  static constexpr engine::StepPhase kStepPhase = engine::StepPhase::Controls;
  static inline Channel<void(float, bool)> Acceleration;
  static inline Channel<void()> Brake;
  // Brake pressure 0..1 for the brake raised in the same step (keys and pads brake gradually).
  static inline Channel<void(float)> BrakeLevel;
  static inline Channel<void(float)> SteeringInput;
  static inline Channel<void(const std::string&)> GearStatus;
  static inline Channel<void(bool)> RearViewCamera;
  static inline Channel<void(CameraState)> CameraChange;
  static inline Channel<void()> GetTowService;
  static inline Channel<void(bool)> EngineStatus;
  static inline Channel<void(bool)> TurnOnHeadLights;
  static inline Channel<void(bool)> GetCruiseControl;
  static inline Channel<int()> GetTimer;

  // Set by the display's builder, as an editor would.
  ButtonPress* m_Acceration = nullptr;
  ButtonPress* m_Brake = nullptr;
  SteeringHandler* m_Steering = nullptr;
  engine::Slider* m_AccelerationLevel = nullptr;
  engine::Slider* m_fuelSlider = nullptr;
  engine::Slider* m_DistanceCovered = nullptr;
  engine::RawImage* m_RearView = nullptr;
  float gyroSensitivity = 4.0f;
  SettingsScritables* settingsScritables = nullptr;
  ButtonActions* m_TurnRight = nullptr;
  ButtonActions* m_LeftTurn = nullptr;
  engine::SceneObject* steeringButtons = nullptr;
  std::vector<engine::SceneObject*> instrumentalClusters;
  engine::SceneObject* startEngineUI = nullptr;
  engine::Color activeColor{0.30f, 0.85f, 0.40f, 1.0f};
  engine::Color inactiveColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Image* engineStartImg = nullptr;
  engine::Image* headLightImg = nullptr;
  const FineData* GetFineData = nullptr;
  engine::Toggle* cruiseToggle = nullptr;

  // Display button handlers.
  void EngineStart();
  void HeadLights();
  void CruseControll();
  void CameraSwitch();
  void TowBus();

  // Channel handlers.
  void SetRange(float maxSteeringAngle, float maxAcceration);
  void CrashCount(int count);
  void GearShift(const std::string& status);
  void GetTrafficSIgnal(bool fine);
  void DistanceSlider(int value);
  RideStats BringRideStats();
  void TimeFix(int time) { timeTarget = time; }
  void SettingChange(const SettingsFormat& settings);

  bool isEngineStart() const { return isEngineStart_; }
  bool cruseControl() const { return cruseControl_; }
  Controls currentControl() const { return currentControl_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  void ApplyControlMode(Controls mode);
  void StartEngine();
  void CruiseOffByBrake();
  void Warn(const char* format, int amount);

  Controls currentControl_ = Controls::Buttons;
  int cameraIndex = 0;
  int timeTarget = 0;
  int trafficAbides = 0;
  int trafficViolations = 0;
  int towCallCount = 0;
  int crashCount = 0;
  CameraState cameraState = CameraState::DriverView;
  bool isEngineStart_ = false;
  bool cruseControl_ = false;
  bool isLightOn = false;
  PedalKeys keys_;
};

}  // namespace game
