// The motorbike's body and wheels lean into a turn as a rider would, as far as
// the turn's sideways pull asks (tan lean = speed x turn rate / g). Only the
// picture leans: the physics bike is held upright, so it cannot fall over.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class RigidBody;
class Transform;
}  // namespace engine

namespace game {

class MotorBikeLean : public engine::Component {
 public:
  engine::RigidBody* body = nullptr;
  engine::Transform* leanRoot = nullptr;          // the body and rider, turned about the ground line
  std::vector<engine::Transform*> wheelMeshes;    // placed on their wheels this frame, then leaned
  float maxLean = 40;   // degrees
  float sharpness = 6;  // 1/s: how quickly the lean follows the turn

  void OnLateFrame() override;

  // Degrees, positive to the right.
  float lean() const { return lean_; }

 private:
  float lean_ = 0;
};

}  // namespace game
