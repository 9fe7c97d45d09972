// A simulated body: gives its object (and the colliders on it and below it)
// mass, velocity and response to forces. After each physics step the object's
// transform takes the body's pose; setting the transform's world pose between
// steps teleports the body there before the next step, keeping its velocity.
//
// Damping is drag as a rate: each step velocity *= 1 / (1 + drag * dt)
// (linear and angular alike). Mass, damping, gravity, kinematic and freeze
// fields may change at any time and apply from the next step.
#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBodyEntry;

// How AddForce and AddTorque read their argument.
enum class ForceMode {
  Force,          // newtons (N·m for torque), over the step
  Acceleration,   // m/s² (rad/s²), over the step, mass ignored
  Impulse,        // N·s (N·m·s), at once
  VelocityChange  // m/s (rad/s), at once, mass ignored
};

class RigidBody : public Component {
 public:
  ~RigidBody() override;

  float mass = 1.0f;                       // kg
  std::optional<glm::vec3> centerOfMass;   // local to the object, metres (scale not applied); default: the colliders' centroid
  float linearDamping = 0.0f;              // drag, 1/s
  float angularDamping = 0.05f;            // angular drag, 1/s
  bool useGravity = true;
  bool isKinematic = false;                // moved only by its transform / MovePosition; pushes dynamic bodies
  bool freezeRotationX = false;            // stops turning about the world X axis
  bool freezeRotationY = false;            // ... world Y
  bool freezeRotationZ = false;            // ... world Z

  // Velocity of the centre of mass, m/s (world).
  glm::vec3 velocity() const;
  // Sets the velocity of the centre of mass.
  void SetVelocity(const glm::vec3& v);
  // Angular velocity, radians/s (world).
  glm::vec3 angularVelocity() const;
  // Sets the angular velocity, radians/s.
  void SetAngularVelocity(const glm::vec3& w);
  // Velocity of a world point moving with the body.
  glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

  // Pushes the centre of mass (world axes); forces last for the next step.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Same, with the vector in the object's local axes.
  void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Pushes at a world point (adds the matching torque).
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  // Turns the body (world axes).
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  // Same, in the object's local axes.
  void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // Kinematic: moves there over the next step (pushing what it meets).
  // Dynamic: teleports there before the next step.
  void MovePosition(const glm::vec3& worldPosition);
  void MoveRotation(const glm::quat& worldRotation);

  // The centre of mass in world space.
  glm::vec3 WorldCenterOfMass() const;
  // True while the body sleeps (at rest; it wakes when touched or pushed).
  bool IsSleeping() const;
  // Wakes the body.
  void WakeUp();
  // True while the body takes part in the physics world.
  bool inWorld() const { return entry_ != nullptr; }

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  // What game code asked for since the last step; the world applies and clears it.
  struct Pending {
    glm::vec3 force{0.0f}, acceleration{0.0f}, impulse{0.0f}, deltaV{0.0f};
    glm::vec3 torque{0.0f}, angularAcceleration{0.0f}, torqueImpulse{0.0f}, deltaW{0.0f};
    std::optional<glm::vec3> movePosition;
    std::optional<glm::quat> moveRotation;
  };
  PhysicsBodyEntry* entry_ = nullptr;
  Pending pending_;
  glm::vec3 velocity_{0.0f};         // kept while out of the world
  glm::vec3 angularVelocity_{0.0f};
};

}  // namespace engine
