// A post-processing volume's colour adjustment: the scene is tinted by a
// filter colour, blended in by the volume's weight.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

// Each channel of a to b by t; t is clamped to 0..1.
Color LerpColor(Color a, Color b, float t);

class ColorFilterVolume : public Component {
 public:
  void OnEnable() override;  // joins the engine's renderables
  void OnDisable() override;
  Color colorFilter = Color::White();  // white leaves the picture as it is

  // How much of the volume applies, 0..1.
  float weight() const { return weight_; }
  // Sets the weight, clamped to 0..1 (a non-number counts as 0).
  void SetWeight(float w);
  // The tint the renderer multiplies the picture by: white blended to the filter by the weight.
  Color EffectiveTint() const;

  bool ReadProperty(std::string_view name, PropertyValue& out) const override;

 private:
  float weight_ = 1.0f;
};

}  // namespace engine
