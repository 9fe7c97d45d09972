// Draws the engine's UI model (canvases, images, labels, buttons, sliders,
// toggles, text fields) with Dear ImGui draw lists in DejaVu Sans, scaled to
// the window. It only reads the model; taps reach it through DesktopInput.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"

namespace engine {
class Engine;
}

namespace app {

class UIPainter {
 public:
  UIPainter();
  ~UIPainter();
  UIPainter(const UIPainter&) = delete;
  UIPainter& operator=(const UIPainter&) = delete;

  // Loads the font and sets the engine's text measure to it; call once a GL context exists.
  bool Init(engine::Engine& engine);
  // Paints every active canvas into the current frame's draw lists (inside ImGui NewFrame/Render).
  void Paint(engine::Engine& engine, glm::vec2 windowPixels);
  // Draws the help overlay (F2) listing the controls.
  void PaintHelp(glm::vec2 windowPixels);
  // The key and pad highlight round a control's screen rectangle.
  void PaintFocus(const engine::Rect& rect, glm::vec2 windowPixels);
  // Tells the painter how to find the GL texture of a named render texture (0: not there yet).
  void SetRenderTextureLookup(std::function<unsigned(const std::string&)> lookup);
  // A GL texture's version as the last Paint showed it: a new one whenever its picture may
  // have changed (every frame for a camera's picture), so a cached UI knows to draw it again.
  std::uint64_t TextureStamp(unsigned name) const;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace app
