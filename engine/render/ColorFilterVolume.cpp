/*
 * Registers the volume while enabled and turns its filter colour and weight into one tint.
 */
#include "engine/render/ColorFilterVolume.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ColorFilterVolume::OnEnable() { engine().renderables().Add(this); }
void ColorFilterVolume::OnDisable() { engine().renderables().Remove(this); }

Color LerpColor(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// NaN is tested first because std::clamp would let it through into every tint channel.
void ColorFilterVolume::SetWeight(float w) { weight_ = std::isnan(w) ? 0.0f : std::clamp(w, 0.0f, 1.0f); }

// At weight 0.25 a filter channel of 0.2 gives 1 + (0.2 - 1) * 0.25 = 0.8.
Color ColorFilterVolume::EffectiveTint() const { return LerpColor(Color::White(), colorFilter, weight_); }

bool ColorFilterVolume::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (name == "weight") out = static_cast<double>(weight_);
  else return Component::ReadProperty(name, out);
  return true;
}

}  // namespace engine
