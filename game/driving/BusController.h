// The bus: turns the hub's driving commands into wheel physics (drive torque
// on the rear wheels, brakes, steering), limits the speed, reports it, paints
// the bus as saved, works the lamps and the engine sound, counts crashes and
// carries out the tow service.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/core/Channel.h"
#include "game/core/Enums.h"
#include "game/data/BusDataContainer.h"
#include "game/driving/UpgradeHandling.h"

namespace engine {
class AudioSource;
class Material;
class PhysicsWheel;
class RigidBody;
class Transform;
}  // namespace engine

namespace game {

class BusController : public engine::Component {
 public:
  // Turns the hub's commands into wheel torques, after the hub.
  static constexpr engine::StepPhase kStepPhase = engine::StepPhase::Vehicles;
  // (steering-wheel limit in degrees, throttle maximum in N·m), once on the first frame.
  static inline Channel<void(float, float)> SetRange_Acc_Steering;
  // The bus's own transform, once on the first frame.
  static inline Channel<void(engine::Transform&)> StartNavigation;
  // The bus's speed in m/s, at the end of every physics step.
  static inline Channel<void(float)> SpeedMonitor;
  // The ride's crash count after each crash.
  static inline Channel<void(int)> CrashCounter;
  // Fuel burned; the tank answers whether it is empty.
  static inline Channel<bool(float)> FuelReduce;

  // Fuel units burned per N·m of drive torque per second, before the bus's own rate.
  static constexpr float kFuelPerTorqueSecond = 1e-4f;

  std::string crashTag = "Crashables";
  static constexpr const char* kTrafficCarTag = "AIVehicle";  // a traffic car: hitting one is a crash too
  BusDataContainer* GetBusData = nullptr;
  float accelerationForce = 1000;  // drive torque level, N·m per driven wheel
  float brakeForce = 8000;         // N·m per braked wheel
  float m_SteeringAngle = 180;     // steering-wheel rotation limit, degrees
  float maxSpeed = 50;             // m/s
  float turnSpeed = 5;             // front-wheel angle at full input, degrees
  float reverseSpeedMultiplier = 0.5f;
  float fuelComsuptionRate = 5;
  engine::LayerMask roadLayer;
  engine::SceneObject* headLights = nullptr;
  engine::PhysicsWheel* frontLeftWheel = nullptr;
  engine::PhysicsWheel* frontRightWheel = nullptr;
  engine::PhysicsWheel* rearLeftWheel = nullptr;
  engine::PhysicsWheel* rearRightWheel = nullptr;
  engine::PhysicsWheel* rearLeftWheel2 = nullptr;
  engine::PhysicsWheel* rearRightWheel2 = nullptr;
  engine::Transform* frontLeftMesh = nullptr;
  engine::Transform* frontRightMesh = nullptr;
  engine::Transform* rearLeftMesh = nullptr;
  engine::Transform* rearRightMesh = nullptr;
  engine::Transform* rearLeftMesh2 = nullptr;
  engine::Transform* rearRightMesh2 = nullptr;
  bool Input_PC = false;
  engine::RigidBody* rb = nullptr;
  float verticalInput = 0;
  float horizontalInput = 0;
  bool isBraking = false;
  float brakeLevel = 1;  // share of brakeForce the brake pedal asks for, 0..1
  bool IsFuelEmpty = false;
  GearState gearState = GearState::Drive;
  int crashCount = 0;
  engine::AudioSource* engineNoise = nullptr;
  std::shared_ptr<engine::Material> bodyMaterial;
  std::shared_ptr<engine::Material> stickerMaterial;
  std::shared_ptr<engine::Material> rimMaterial;
  std::shared_ptr<engine::Material> brakeLights;
  std::shared_ptr<engine::Material> leftIndicator;
  std::shared_ptr<engine::Material> rightIndicator;
  // The bought upgrades' multipliers: read from the save on the first frame (kept when there is
  // no saved record, so a trial can set them), applied once to the wheels and brakes then.
  HandlingScale upgrades;

  // Command handlers.
  void Acceleration(float _accelerationLevel, bool status);
  void Brake();
  void BrakePressure(float level);
  void Steering(float steeringInput) { horizontalInput = steeringInput; }
  void GearShift(const std::string& gear);
  void TowService();
  void StartEngineNoise(bool status);
  void HeadLights(bool pass);
  void LeftIndicator(bool pass);
  void RightIndicator(bool pass);
  void BrakeLights(bool status);

  void SetValues();
  void SetLastSavedVisual();
  static void UpdateSingleWheel(engine::PhysicsWheel* wheel, engine::Transform* mesh);
  // Front-wheel angle at full steering input at this speed (m/s), degrees (see SteeringReach).
  float SteerAngleAt(float speed) const;
  // Drive torque on each driven wheel in the last physics step, N·m.
  float driveTorque() const { return driveTorque_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnCollisionEnter(engine::Collision& collision) override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  void SetDrive(float torque);
  void ApplyUpgrades();
  void SetBrakes(float torque);
  void BurnFuel(float torque);
  float driveTorque_ = 0;
};

}  // namespace game
