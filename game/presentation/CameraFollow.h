// A chase camera that keeps an offset from the car and eases its position and
// its look towards it every physics step. By default the offset is the world
// vector from the car to the camera on the first frame and does not turn with
// the car, so after a U-turn it sees the car from the front; a rig may give the
// offset itself and have it turn with the car's heading, to stay behind it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Transform;
}

namespace game {

class CameraFollow : public engine::Component {
 public:
  static constexpr engine::StepPhase kStepPhase = engine::StepPhase::Views;
  engine::Transform* carTransform = nullptr;
  float followSpeed = 2.0f;
  float lookSpeed = 5.0f;
  // False: `offset` below is used as set instead of being taken on the first frame.
  bool takeOffsetOnFirstFrame = true;
  glm::vec3 offset{0.0f};
  // The offset is in the car's heading frame (turned about the vertical with it).
  bool turnWithCar = false;
  // A goal farther than this (the car spawned or was towed) is jumped to; 0 never jumps.
  float snapDistance = 0.0f;

  // Where the camera is heading for now: the car plus the offset.
  glm::vec3 Goal() const;

  glm::vec3 absoluteInitCameraPosition() const { return offset; }

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  glm::vec3 initialCameraPosition_{0.0f};
  glm::vec3 initialCarPosition_{0.0f};
  bool started_ = false;
  // The target as last seen: a target destroyed since is dropped instead of read.
  const engine::Transform* watched_ = nullptr;
  engine::Ref<engine::SceneObject> watchedObject_;
};

}  // namespace game
