// Touch flight control of a free rigid body (the drone): the drag from the touch-down point
// pitches and yaws the body, with the pitch held inside its up and down limits.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class RigidBody;
}

namespace game {

class touchController : public engine::Component, public engine::PointerHandler {
 public:
  // A drag on the screen turns the drone before it moves.
  static constexpr engine::StepPhase kStepPhase = engine::StepPhase::Controls;
  engine::RigidBody* m_drone = nullptr;
  float Tilt = 1.0f;               // torque gain; the "sensitivity" preference may replace it
  float maxUpRotation = 340.0f;    // pitch angle (0..360) beyond which nose-up torque stops
  float maxDownRotation = 10.0f;   // pitch angle below which nose-down torque is free

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override { dragPos_ = e.position; }
  void OnPointerUp(const engine::PointerEventData&) override { touching_ = false; }

 private:
  // Pitch torque allowed at pitch angle e for a drag whose y (up positive) is dy.
  bool PitchAllowed(float e, float dy) const;

  bool touching_ = false;
  glm::vec2 startPos_{0.0f};
  glm::vec2 dragPos_{0.0f};
};

}  // namespace game
