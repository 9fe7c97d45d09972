/*
 * Registers the renderer while enabled and exposes its material's state by name; with no material,
 * every property read returns false, even for known names.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"

namespace engine {

void MeshRenderer::OnEnable() { engine().renderables().Add(this); }
void MeshRenderer::OnDisable() { engine().renderables().Remove(this); }

bool MeshRenderer::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (!material) return false;
  if (name == "emissive") out = material->emissive();
  else if (name == "material") out = material->name;
  else return false;
  return true;
}

}  // namespace engine
