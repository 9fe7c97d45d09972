#include "engine/render/Camera.h"

namespace engine {

bool Camera::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (name == "targetTexture") out = targetTexture;
  else if (name == "enabled") out = isActiveAndEnabled();
  else return false;
  return true;
}

}  // namespace engine
