#include "game/driving/touchController.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Preferences.h"

namespace game {

void touchController::OnFirstFrame() {
  // Touches always reach the UI in our input; only the sensitivity needs reading.
  const std::string sensitivity = engine().preferences().GetString("sensitivity");
  if (sensitivity == "Low") Tilt = 0.3f;
  else if (sensitivity == "Medium") Tilt = 0.8f;
  else if (sensitivity == "High") Tilt = 1.2f;
}

void touchController::OnPointerDown(const engine::PointerEventData& e) {
  touching_ = true;
  startPos_ = e.position;
  dragPos_ = e.position;
}

bool touchController::PitchAllowed(float e, float dy) const {
  return e > maxUpRotation || e < maxDownRotation || (dy < 0 && maxUpRotation - 40 <= e && e <= maxUpRotation) ||
         (dy > 0 && maxDownRotation <= e && e <= maxDownRotation + 30);
}

void touchController::OnPhysicsStep() {
  if (!touching_ || !m_drone) return;
  // Screen y grows downwards; the steering maths wants a drag up to be positive.
  const glm::vec2 v{dragPos_.x - startPos_.x, -(dragPos_.y - startPos_.y)};
  const float length = glm::length(v);
  const glm::vec2 d = length > 0.00001f ? v / length : glm::vec2(0.0f);
  float pitch = length / 20.0f * (Tilt * -d.y);
  const float yaw = length / 20.0f * (d.x * Tilt);
  if (!PitchAllowed(m_drone->transform().localEulerAngles().x, d.y)) pitch = 0.0f;
  m_drone->AddRelativeTorque({pitch, yaw, 0.0f});
}

}  // namespace game
