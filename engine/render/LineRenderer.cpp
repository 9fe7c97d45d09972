/*
 * Registers the line while enabled and measures it on demand, walking the points at each call.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Engine.h"

#include <glm/geometric.hpp>

namespace engine {

void LineRenderer::OnEnable() { engine().renderables().Add(this); }
void LineRenderer::OnDisable() { engine().renderables().Remove(this); }

float LineRenderer::Length() const {
  float total = 0;
  for (size_t i = 1; i < points_.size(); ++i) total += glm::distance(points_[i - 1], points_[i]);
  return total;
}

bool LineRenderer::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (name == "positionCount") out = static_cast<double>(positionCount());
  else return Component::ReadProperty(name, out);
  return true;
}

}  // namespace engine
