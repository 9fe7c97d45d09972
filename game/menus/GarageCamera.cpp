/*
 * Places the camera on a circle round the target from yaw, distance and height; turning changes
 * only the yaw.
 */
#include "game/menus/GarageCamera.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Property.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

void GarageCamera::Turn(float degrees) {
  // The remainder keeps its sign, so a negative yaw needs one more full turn: 10 turned by -30
  // gives -20, then 340.
  yaw = std::fmod(yaw + degrees, 360.0f);
  if (yaw < 0) yaw += 360.0f;
  Place();
}

void GarageCamera::Place() {
  if (!target) return;
  const glm::vec3 centre = target->position();
  const float a = glm::radians(yaw);
  const glm::vec3 at = centre + glm::vec3(std::sin(a) * distance, height, std::cos(a) * distance);
  transform().SetPosition(at);
  transform().LookAt(centre + glm::vec3(0, lookHeight, 0));
}

bool GarageCamera::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "yaw") return false;
  out = static_cast<double>(yaw);
  return true;
}

}  // namespace game
