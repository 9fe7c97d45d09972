/*
 * Steers a car by rays and a checkpoint. Each physics step first casts the rays, then either
 * swerves, brakes or aims at the checkpoint, and passes the outcome to the wheels through the
 * shared steering angle. The wheel meshes are posed at the start of the step, before the new
 * steering and torque are written.
 */
#include "game/traffic/NPCCarDriver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Rounding.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

void NPCCarDriver::OnPhysicsStep() {
  MoveWheelMeshes();

  const engine::Transform& car = transform();
  bool ahead = false;
  // One blocked centre ray is enough, so the rest are not cast.
  for (const engine::Transform* origin : centerRayPos) {
    if (Blocked(origin, car)) {
      ahead = true;
      break;
    }
  }
  const bool left = Blocked(leftRayPos, car);
  const bool right = Blocked(rightRayPos, car);

  // Only the centre rays start avoidance; a blocked side ray alone neither steers nor brakes.
  avoidingObstacle = ahead;
  // The brakes hold only while every way is shut; once any ray is clear the car moves on.
  braking_ = ahead && left && right;
  // Right is tried first, so with both sides clear the car swerves right. With all ways shut, the
  // angle of the step before stays.
  if (ahead && !right) steerAngle = kSwerveAngle;
  else if (ahead && !left) steerAngle = -kSwerveAngle;
  SetBrake(braking_ ? brakeForce : 0.0f);
  Apply();

  // With the way ahead clear, the checkpoint's angle replaces whatever a past swerve left behind,
  // and the wheels are set again with it.
  if (!avoidingObstacle) {
    steerAngle = CheckpointAngle();
    Apply();
  }
}

// A missing ray origin counts as clear, so a car lacking a side origin never brakes.
bool NPCCarDriver::Blocked(const engine::Transform* origin, const engine::Transform& car) {
  if (!origin) return false;
  engine::RaycastHit hit;
  return engine().physics().Raycast(origin->position(), car.forward(), rayDistance, hit, seenLayers);
}

// In the car's own frame x is to the right and z ahead, so a checkpoint at x 5, z 5 gives 45
// degrees and one straight behind gives 180. No checkpoint, or one with no horizontal offset,
// gives 0.
float NPCCarDriver::CheckpointAngle() const {
  if (!nextCheckpoint) return 0;
  const glm::vec3 local = transform().InverseTransformPoint(nextCheckpoint->position());
  if (local.x == 0 && local.z == 0) return 0;
  return glm::degrees(std::atan2(local.x, local.z));
}

void NPCCarDriver::Apply() {
  // Only the wheels are limited: a wanted angle of 120 turns them 45, while steerAngle still
  // reports 120.
  const float wheels = std::clamp(steerAngle, -maxWheelAngle, maxWheelAngle);
  for (engine::PhysicsWheel* w : {frontRightCollider, frontLeftCollider})
    if (w) w->steerAngle = wheels;
  for (engine::PhysicsWheel* w : {rearRightCollider, rearLeftCollider})
    if (w) w->motorTorque = acceleration;
}

void NPCCarDriver::SetBrake(float torque) {
  for (engine::PhysicsWheel* w : {frontRightCollider, frontLeftCollider, rearRightCollider, rearLeftCollider})
    if (w) w->brakeTorque = torque;
}

void NPCCarDriver::MoveWheelMeshes() {
  const std::pair<engine::PhysicsWheel*, engine::Transform*> wheels[] = {
      {frontRightCollider, frontRight}, {frontLeftCollider, frontLeft}, {rearRightCollider, rearRight}, {rearLeftCollider, rearLeft}};
  for (auto [wheel, mesh] : wheels) {
    if (!wheel || !mesh) continue;
    glm::vec3 position;
    glm::quat rotation;
    wheel->GetWorldPose(position, rotation);
    mesh->SetPosition(position);
    mesh->SetRotation(rotation);
  }
}

bool NPCCarDriver::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "avoidingObstacle") out = avoidingObstacle;
  else if (name == "braking") out = braking_;
  else if (name == "steerAngle") out = static_cast<double>(steerAngle);
  else if (name == "kmh") {
    const engine::RigidBody* body = GetComponent<engine::RigidBody>();
    out = static_cast<double>(body ? engine::RoundToInt(glm::length(body->velocity()) * 3.6) : 0);
  } else return false;
  return true;
}

}  // namespace game
