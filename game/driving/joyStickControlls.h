// Joystick flight control of a free rigid body (the drone): one stick moves it, the other
// turns it, a held button lifts it by the slider's amount, and its roll levels itself.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {
class RigidBody;
class Slider;
}  // namespace engine

namespace game {

class ButtonActions;

class joyStickControlls : public engine::Component {
 public:
  // The sticks push the drone before it moves.
  static constexpr engine::StepPhase kStepPhase = engine::StepPhase::Controls;
  engine::RigidBody* Drone = nullptr;
  int ForwardBackward = 10;                 // movement force gain, newtons
  int Tilt = 5;                             // turning torque gain, newton-metres
  engine::Slider* altitudeSlider = nullptr;  // upward force while the hold button is down
  ButtonActions* altitudeButton = nullptr;   // the altitude hold button
  glm::vec2 m_PlayerInput{0.0f};            // movement stick, -1..1 each way
  glm::vec2 m_PlayerTurn{0.0f};             // turning stick, -1..1 each way

  // Stick callbacks: store the stick's value.
  void Move(glm::vec2 value) { m_PlayerInput = value; }
  void RightMove(glm::vec2 value) { m_PlayerTurn = value; }

  void OnPhysicsStep() override;
};

}  // namespace game
