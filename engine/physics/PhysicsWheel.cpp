#include "engine/physics/PhysicsWheel.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsWheel::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
  if (inWorld_ && hasPose_) {
    position = posePosition_;
    rotation = poseRotation_;
    return;
  }
  // Not simulated yet: hanging at full travel below the attachment.
  position = transform().position() - transform().up() * suspensionDistance;
  rotation = transform().rotation();
}

void PhysicsWheel::OnEnable() { engine().physics().AddWheel(*this); }
void PhysicsWheel::OnDisable() { engine().physics().RemoveWheel(*this); }

}  // namespace engine
