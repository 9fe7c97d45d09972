/*
 * Winds a wheel by the change in the pointer's angle around its centre. Pointer down records a
 * starting angle, each drag adds the difference from the previous one, and OnFrame applies the
 * rotation, unwinds it once released and derives steerInput.
 */
#include "game/driving/SteeringHandler.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/UIElement.h"

namespace game {

// Keeps a drag across the atan2 seam small: from 179 to -179 the raw difference is -358, which
// becomes 2.
float WrapDelta(float delta) {
  delta -= 360.0f * std::floor(delta / 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

float SteeringHandler::PointerAngle(glm::vec2 screen) const {
  return glm::degrees(std::atan2(-(screen.y - centerPoint.y), screen.x - centerPoint.x));
}

void SteeringHandler::OnFirstFrame() {
  const engine::UIElement* wheel = steeringWheel ? steeringWheel : GetComponent<engine::UIElement>();
  if (wheel) centerPoint = wheel->ScreenRect().center();
}

void SteeringHandler::OnPointerDown(const engine::PointerEventData& e) {
  isDragging = true;
  // Only the reference angle is set, so the wheel does not jump to the finger.
  lastAngle = PointerAngle(e.position);
}

void SteeringHandler::OnDrag(const engine::PointerEventData& e) {
  if (!isDragging) return;
  const float angle = PointerAngle(e.position);
  currentAngle = std::clamp(currentAngle + WrapDelta(angle - lastAngle), -maxSteeringAngle, maxSteeringAngle);
  // Updated even when the wheel is at its limit, so turning back takes effect at once.
  lastAngle = angle;
}

void SteeringHandler::OnFrame() {
  if (!isDragging) {
    const float step = returnSpeed * static_cast<float>(engine().time().deltaTime);
    // Snapping to zero within one step keeps the wheel from swinging back and forth across the
    // centre.
    if (std::fabs(currentAngle) <= step) currentAngle = 0.0f;
    else currentAngle -= std::copysign(step, currentAngle);
  }
  if (steeringWheel) steeringWheel->transform().SetLocalEulerAngles({0.0f, 0.0f, currentAngle});
  // The sign flips because counter-clockwise is positive: -100 degrees of 200 gives 0.5, to the
  // right.
  steerInput = maxSteeringAngle != 0.0f ? -currentAngle / maxSteeringAngle : 0.0f;
}

bool SteeringHandler::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "steerInput") out = static_cast<double>(steerInput);
  else if (name == "currentAngle") out = static_cast<double>(currentAngle);
  else if (name == "isDragging") out = isDragging;
  else return false;
  return true;
}

}  // namespace game
