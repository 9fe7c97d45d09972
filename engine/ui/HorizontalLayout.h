// Lines the active child rectangles of its object up left to right, each
// centred top to bottom, with a gap between, and sizes its own rectangle's
// width to the row: a row of shop items that may be longer than the screen.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class HorizontalLayout : public Component {
 public:
  float spacing = 20.0f;  // canvas units between two children
  float padding = 0.0f;   // before the first child and after the last
  bool fitWidth = true;   // the object's own width follows its children

  // Places the children now (it also does so every frame, late); returns the row's width.
  float Arrange();
  void OnLateFrame() override { Arrange(); }
};

}  // namespace engine
