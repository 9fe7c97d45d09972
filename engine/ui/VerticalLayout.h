// Stacks the active child rectangles of its object top to bottom, each
// centred across, with a gap between: a list whose items come and go.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class VerticalLayout : public Component {
 public:
  float spacing = 20.0f;  // canvas units between two children
  float padding = 0.0f;   // above the first child

  // Places the children now (it also does so every frame, late).
  void Arrange();
  void OnLateFrame() override { Arrange(); }
};

}  // namespace engine
