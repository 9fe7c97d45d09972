#include "engine/render/MeshRenderer.h"

namespace engine {

bool MeshRenderer::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (!material) return false;
  if (name == "emissive") out = material->emissive();
  else if (name == "material") out = material->name;
  else return false;
  return true;
}

}  // namespace engine
