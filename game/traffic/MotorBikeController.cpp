/*
 * Turns the rider's input into wheel torque, steering and braking. Each frame samples keys, pad
 * and on-screen buttons into three input fields and moves the wheel meshes; each physics step
 * reads those fields and writes them to the wheels. The fields are the only link between the two,
 * so a step acts on the input of the latest frame.
 */
#include "game/traffic/MotorBikeController.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Rounding.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/RigidBody.h"
#include "game/driving/ButtonPress.h"
#include "game/driving/PedalKeys.h"

namespace game {
namespace {

// Copies the simulated wheel's world pose to its mesh; a pair with either half missing is left
// alone.
void FollowWheel(const engine::PhysicsWheel* wheel, engine::Transform* mesh) {
  if (!wheel || !mesh) return;
  glm::vec3 position;
  glm::quat rotation;
  wheel->GetWorldPose(position, rotation);
  mesh->SetPosition(position);
  mesh->SetRotation(rotation);
}

bool Held(const ButtonPress* button) { return button && button->IsHold; }

// The stronger of the axis and the on-screen buttons.
float Stronger(float axis, float buttons) { return std::fabs(buttons) > std::fabs(axis) ? buttons : axis; }

}  // namespace

// The length of the whole velocity, so it is never negative and counts vertical movement too; 0
// without a body.
float MotorBikeController::speed() const {
  const engine::RigidBody* body = GetComponent<engine::RigidBody>();
  return body ? glm::length(body->velocity()) : 0.0f;
}

void MotorBikeController::OnFrame() {
  const engine::Input& input = engine().input();
  // A held throttle button gives 1, which beats an axis at -0.4, but on a tie in strength, such as
  // an axis at -1, the axis wins.
  verticalInput = Stronger(input.GetAxis("Vertical"), Held(throttleButton) ? 1.0f : 0.0f);
  // Left and right held together cancel to 0, which leaves the axis in charge.
  horizontalInput =
      Stronger(input.GetAxis("Horizontal"), (Held(rightButton) ? 1.0f : 0.0f) - (Held(leftButton) ? 1.0f : 0.0f));
  // A pad has no Space key: its brake trigger brakes too.
  isBraking = input.GetKey(engine::Key::Space) || input.GetAxisRaw(PedalKeys::kBrakeAxis) > kPadBrakeHold ||
              Held(brakeButton);
  FollowWheel(frontWheel, frontWheelMesh);
  FollowWheel(rearWheel, rearWheelMesh);
}

void MotorBikeController::OnPhysicsStep() {
  // Speed has no sign, so the limit cuts the drive in reverse as well. Half input below the limit
  // gives 2000 * 0.5 = 1000 N·m.
  if (rearWheel) rearWheel->motorTorque = speed() < maxSpeed ? acceleration * verticalInput : 0.0f;
  if (frontWheel) frontWheel->steerAngle = turnSpeed * horizontalInput;
  // Written on each step, zero included, so that letting go of the brake releases the wheels.
  const float brake = isBraking ? brakeForce : 0.0f;
  for (engine::PhysicsWheel* w : {frontWheel, rearWheel})
    if (w) w->brakeTorque = brake;
}

bool MotorBikeController::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  // 3.6 turns m/s into km/h: 10 m/s reads 36.
  if (name == "kmh") out = static_cast<double>(engine::RoundToInt(speed() * 3.6));
  else if (name == "speed") out = static_cast<double>(speed());
  else if (name == "verticalInput") out = static_cast<double>(verticalInput);
  else if (name == "horizontalInput") out = static_cast<double>(horizontalInput);
  else if (name == "isBraking") out = isBraking;
  else if (name == "x") out = static_cast<double>(transform().position().x);
  else if (name == "z") out = static_cast<double>(transform().position().z);
  else if (name == "heading") out = static_cast<double>(transform().eulerAngles().y);
  else return false;
  return true;
}

}  // namespace game
