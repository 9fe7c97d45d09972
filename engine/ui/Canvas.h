// The root of a screen's UI: a reference resolution that scales to any
// window, and a sort order between canvases (higher is drawn on top).
// Expand scales the reference to fit the window whole, so a wider or taller
// window only adds room; a letterbox aspect keeps a landscape canvas in a
// centred band of that shape on windows narrower than it (portrait).
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/UIElement.h"

namespace engine {

enum class CanvasScale { MatchWidthOrHeight, Expand };

class Canvas : public UIElement {
 public:
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  CanvasScale scaleMode = CanvasScale::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;  // MatchWidthOrHeight: 0 follows the width, 1 the height
  float letterboxAspect = 0.0f;     // width / height of the band on narrower screens; 0 uses the whole screen
  int sortOrder = 0;

  // The part of the screen the canvas covers, in pixels.
  Rect ScreenArea() const;
  // Screen pixels per canvas unit for the current screen size.
  float ScaleFactor() const;
  // The canvas size in canvas units.
  glm::vec2 Size() const;
  // A screen point in canvas units.
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return (screen - ScreenArea().min()) / ScaleFactor(); }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
