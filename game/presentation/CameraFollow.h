// A chase camera that keeps a fixed world-space offset from the car and
// eases its position and its look towards it every physics step. The offset
// does not turn with the car, so after a U-turn it sees the car from the front.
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

  glm::vec3 absoluteInitCameraPosition() const { return offset_; }

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  glm::vec3 initialCameraPosition_{0.0f};
  glm::vec3 initialCarPosition_{0.0f};
  glm::vec3 offset_{0.0f};
  bool started_ = false;
  // The target as last seen: a target destroyed since is dropped instead of read.
  const engine::Transform* watched_ = nullptr;
  engine::Ref<engine::SceneObject> watchedObject_;
};

}  // namespace game
