// The root of a screen's UI: a reference resolution that scales to any
// window, and a sort order between canvases (higher is drawn on top).
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/UIElement.h"

namespace engine {

class Canvas : public UIElement {
 public:
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
  int sortOrder = 0;

  // Screen pixels per canvas unit for the current screen size.
  float ScaleFactor() const;
  // The canvas size in canvas units.
  glm::vec2 Size() const;
  // A screen point in canvas units.
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / ScaleFactor(); }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
