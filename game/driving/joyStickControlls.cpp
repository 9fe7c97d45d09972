/*
 * Turns the stored stick values into forces and torques in the body's own axes on each physics
 * step, after adding a torque that levels the roll.
 */
#include "game/driving/joyStickControlls.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/RigidBody.h"
#include "engine/ui/Slider.h"
#include "game/driving/ButtonActions.h"

namespace game {
namespace {

glm::vec3 NormalisedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void joyStickControlls::OnPhysicsStep() {
  if (!Drone) return;
  // Roll levelling: push back towards 0 from either side, gently inside the last ten degrees.
  const float z = Drone->transform().localEulerAngles().z;
  // Angles run from 0 to 360, so 355 is a small roll to the other side and gets +3 where 5 gets
  // -3. From 359 through 0 to 1 nothing is added.
  if (z > 10 && z <= 180) Drone->AddRelativeTorque({0, 0, -3});
  if (z > 180 && z <= 350) Drone->AddRelativeTorque({0, 0, 3});
  if (z > 1 && z <= 10) Drone->AddRelativeTorque({0, 0, -3});
  if (z > 350 && z < 359) Drone->AddRelativeTorque({0, 0, 3});

  const glm::vec3 right{1, 0, 0}, forward{0, 0, 1}, up{0, 1, 0}, left{-1, 0, 0};
  // Only the stick's direction counts: (0.3, 0.4) pushes with the full gain, just as (0.6, 0.8)
  // does.
  Drone->AddRelativeForce(NormalisedOrZero(right * m_PlayerInput.x + forward * m_PlayerInput.y) *
                          static_cast<float>(ForwardBackward));
  Drone->AddRelativeTorque(NormalisedOrZero(up * m_PlayerTurn.x + left * m_PlayerTurn.y) * static_cast<float>(Tilt));
  if (altitudeButton && altitudeButton->IsHeldDown() && altitudeSlider)
    Drone->AddRelativeForce({0, altitudeSlider->value(), 0});
}

}  // namespace game
