// Shows a slider's setting as a share of its range ("75 %") on a label beside it, read each
// frame so it follows drags and values set from code alike.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Label;
class Slider;
}  // namespace engine

namespace game {

class SliderValueText : public engine::Component {
 public:
  engine::Slider* slider = nullptr;
  engine::Label* label = nullptr;

  void OnFrame() override;
};

}  // namespace game
