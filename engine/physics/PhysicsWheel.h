// A wheel on a raycast suspension. Put it on a child object of a RigidBody:
// the child's position is where the suspension is attached, and the wheel
// hangs below it along the body's down axis. All wheels under one body form
// one vehicle, rebuilt when wheels join or leave.
//
// Drive and brake are torques at the wheel: the drive force at the contact is
// motorTorque / radius along the wheel's rolling direction (body +Z when not
// steered); a brake holds up to brakeTorque / radius against the rolling.
// When both act, the brake first cancels the motor (what is left of the
// larger one acts). A free wheel meets only a small rolling resistance.
// Grip: the lateral limit is kBaseFrictionSlip * sidewaysFriction times the
// wheel's load; drive and brake forces are capped at
// kBaseFrictionSlip * forwardFriction times the load.
// Every field applies from the next step.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBodyEntry;

class PhysicsWheel : public Component {
 public:
  static constexpr float kBaseFrictionSlip = 2.0f;         // tyre friction coefficient at multiplier 1
  static constexpr float kRollingResistance = 0.012f;      // rolling resistance coefficient (force / load)

  float radius = 0.5f;               // m
  float suspensionDistance = 0.3f;   // suspension travel, m (the wheel hangs this far below its attachment)
  float suspensionSpring = 35000;    // N/m
  float suspensionDamper = 4500;     // N·s/m
  float forwardFriction = 1.0f;      // grip multiplier along the rolling direction
  float sidewaysFriction = 1.0f;     // grip multiplier across it
  float rollInfluence = 0.1f;        // 0..1: how much side forces roll the body (less = steadier)
  float motorTorque = 0;             // N·m at the wheel; sign is the direction (+ drives forward)
  float brakeTorque = 0;             // N·m, >= 0
  float steerAngle = 0;              // degrees; positive steers right (clockwise seen from above)

  // True when the wheel touched the ground in the last step.
  bool isGrounded() const { return grounded_; }
  // Spin in revolutions per minute (positive rolling forward).
  float rpm() const { return rpm_; }
  // The wheel's centre on its suspension and its spin and steer rotation (for the wheel mesh).
  void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
  // Suspension compression 0 (fully extended) .. 1 (fully compressed) in the last step.
  float compression() const { return compression_; }
  // True while the wheel is part of a vehicle in the physics world.
  bool inWorld() const { return inWorld_; }

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  bool inWorld_ = false;
  bool registered_ = false;             // enabled in the world (with or without a body)
  bool queued_ = false;                 // waiting for the next sync to find its body
  PhysicsBodyEntry* body_ = nullptr;    // the body whose vehicle it is part of
  std::uint64_t order_ = 0;             // when it joined: a vehicle's wheels keep this order
  bool grounded_ = false;
  float rpm_ = 0;
  float compression_ = 0;
  bool hasPose_ = false;
  glm::vec3 posePosition_{0.0f};
  glm::quat poseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
