// A physics motorbike ridden from the keyboard axes: "Vertical" drives the
// rear wheel up to the top speed, "Horizontal" steers the front wheel, and
// Space (or a pad's brake trigger, or the on-screen brake) brakes both wheels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/StepPhase.h"

namespace engine {
class PhysicsWheel;
class RigidBody;
class Transform;
}  // namespace engine

namespace game {

class ButtonPress;

class MotorBikeController : public engine::Component {
 public:
  static constexpr engine::StepPhase kStepPhase = engine::StepPhase::Controls;
  // Pad brake travel that counts as braking.
  static constexpr float kPadBrakeHold = 0.3f;

  float acceleration = 2000;  // rear drive torque at full input, N·m
  float maxSpeed = 50;        // m/s; no drive at or above it
  float brakeForce = 3000;    // brake torque on each wheel, N·m
  float turnSpeed = 10;       // front steer angle at full input, degrees
  engine::PhysicsWheel* frontWheel = nullptr;
  engine::PhysicsWheel* rearWheel = nullptr;
  engine::Transform* frontWheelMesh = nullptr;
  engine::Transform* rearWheelMesh = nullptr;
  float verticalInput = 0;
  float horizontalInput = 0;
  bool isBraking = false;

  // On-screen controls for a phone (any may be empty): held, they count as a full axis or
  // the brake, beside the keys and the pad.
  ButtonPress* throttleButton = nullptr;
  ButtonPress* brakeButton = nullptr;
  ButtonPress* leftButton = nullptr;
  ButtonPress* rightButton = nullptr;

  void OnFrame() override;
  void OnPhysicsStep() override;
  // "kmh" (the speed shown), "speed" (m/s), "verticalInput", "horizontalInput", "isBraking",
  // and where it is: "x", "z" and "heading" (degrees clockwise from +Z).
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

  // The bike's speed, m/s.
  float speed() const;
};

}  // namespace game
