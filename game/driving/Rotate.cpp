#include "game/driving/Rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace game {

void Rotate::OnFrame() {
  // Per frame, not per second: the turntable spins faster at higher frame rates.
  engine::Transform& t = transform();
  t.localRotation = t.localRotation * glm::angleAxis(glm::radians(0.5f), glm::vec3(0, 1, 0));
}

}  // namespace game
