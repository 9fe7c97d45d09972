// A plain physics car that heads for one checkpoint and swerves round what
// its rays see: forward rays blocked turn it towards the clear side, and with
// both sides blocked too it brakes, until the way is clear again.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/StepPhase.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {
class PhysicsWheel;
class Transform;
}  // namespace engine

namespace game {

class NPCCarDriver : public engine::Component {
 public:
  static constexpr engine::StepPhase kStepPhase = engine::StepPhase::Controls;
  static constexpr float kSwerveAngle = 30;  // degrees, towards the clear side

  engine::PhysicsWheel* frontRightCollider = nullptr;
  engine::PhysicsWheel* frontLeftCollider = nullptr;
  engine::PhysicsWheel* rearRightCollider = nullptr;
  engine::PhysicsWheel* rearLeftCollider = nullptr;
  engine::Transform* frontRight = nullptr;  // wheel meshes
  engine::Transform* frontLeft = nullptr;
  engine::Transform* rearRight = nullptr;
  engine::Transform* rearLeft = nullptr;
  engine::Transform* nextCheckpoint = nullptr;
  engine::LayerMask seenLayers;
  float acceleration = 100;  // rear-wheel drive torque, N·m
  float brakeForce = 500;    // brake torque, N·m
  std::vector<engine::Transform*> centerRayPos;  // origins of the forward rays
  engine::Transform* leftRayPos = nullptr;
  engine::Transform* rightRayPos = nullptr;
  float rayDistance = 10;
  float steerAngle = 0;  // degrees, positive to the right
  bool avoidingObstacle = false;

  // The most the front wheels turn: a checkpoint behind the car asks for far more
  // than a wheel can do, so the wheels stop at their lock.
  float maxWheelAngle = 45;

  void OnPhysicsStep() override;
  // "avoidingObstacle", "braking", "steerAngle" and "kmh" for scripts.
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

  // True when the brakes are on (all rays blocked at the last step).
  bool braking() const { return braking_; }

 private:
  bool Blocked(const engine::Transform* origin, const engine::Transform& car);
  void MoveWheelMeshes();
  void Apply();
  void SetBrake(float torque);
  float CheckpointAngle() const;

  bool braking_ = false;
};

}  // namespace game
