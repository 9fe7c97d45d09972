// The on-screen driving controls step back while the player drives with the keyboard or a
// pad (they only hide the road then) and come back at the first touch. Faded controls still
// take taps, so a touch on one both brings them back and works it.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class UIElement;
}

namespace game {

class TouchControlsFade : public engine::Component {
 public:
  std::vector<engine::UIElement*> controls;
  float fadedAlpha = 0.25f;  // how much of a control shows while keys or a pad drive
  float fadeSeconds = 0.4f;  // real time a full fade or return takes

  float alpha() const { return alpha_; }

  void OnFrame() override;
  // "alpha": how much of the controls shows now.
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  float alpha_ = 1.0f;
};

}  // namespace game
