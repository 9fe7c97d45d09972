/*
 * Keeps a raw image among the engine's renderables while it is enabled, and reads an image's
 * properties by name.
 */
#include "engine/ui/Image.h"

#include "engine/core/Engine.h"

namespace engine {

void RawImage::OnEnable() { engine().renderables().Add(this); }
void RawImage::OnDisable() { engine().renderables().Remove(this); }

bool Image::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (name == "fillAmount") {
    out = static_cast<double>(fillAmount);
    return true;
  }
  if (name == "sprite") {
    // No sprite reads as an empty name, still a success.
    out = sprite ? sprite->name : std::string();
    return true;
  }
  if (name == "alpha") {
    out = static_cast<double>(color.a);
    return true;
  }
  return false;
}

}  // namespace engine
