// The drag-to-turn steering wheel: the pointer's angle around the wheel's centre winds it,
// it re-centres by itself when released, and steerInput (-1..1) is what the hub reads.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class UIElement;
}

namespace game {

class SteeringHandler : public engine::Component, public engine::PointerHandler {
 public:
  engine::UIElement* steeringWheel = nullptr;  // the wheel graphic; its centre is the pivot
  float maxSteeringAngle = 200.0f;             // wheel rotation limit, degrees (the hub sets it)
  float returnSpeed = 300.0f;                  // self-centring speed, degrees per second
  float steerInput = 0.0f;                     // -1..1, positive steers right
  float currentAngle = 0.0f;                   // wheel rotation, degrees, counter-clockwise positive
  float lastAngle = 0.0f;                      // pointer angle at the previous event, degrees
  glm::vec2 centerPoint{0.0f};                 // wheel centre in screen pixels
  bool isDragging = false;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData&) override { isDragging = false; }
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  // Pointer angle around the centre in degrees, y up (screen y points down).
  float PointerAngle(glm::vec2 screen) const;
};

// An angle difference brought into (-180, 180].
float WrapDelta(float delta);

}  // namespace game
