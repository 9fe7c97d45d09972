/*
 * Registers the camera for drawing while it is enabled and answers two property names; any other
 * name returns false and leaves out untouched.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"

namespace engine {

void Camera::OnEnable() { engine().renderables().Add(this); }
void Camera::OnDisable() { engine().renderables().Remove(this); }

bool Camera::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (name == "targetTexture") out = targetTexture;
  else if (name == "enabled") out = isActiveAndEnabled();
  else return false;
  return true;
}

}  // namespace engine
