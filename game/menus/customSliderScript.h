// The segmented health bar: its segments are the children of its own object,
// shown one after another until the bar covers the value given.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

class customSliderScript : public engine::Component {
 public:
  int m_SliderValue = 0;
  int m_SliderMaxValue = 0;  // the value that fills every segment
  engine::Label* textMesh = nullptr;  // optional readout of the value

  // Filling state.
  float targetValue = 0;  // in segments; may be fractional
  float fillTimer = 0;
  float fillInterval = 0.1f;  // seconds between two segments
  int activeChildCount = 0;
  bool isAnimating = false;

  // Empties the bar and fills it again up to value; ignored while the bar's object is inactive.
  void ValueChange(float value);

  void OnFrame() override;
};

}  // namespace game
