// The arithmetic of painting the UI model, kept apart from ImGui so it can
// be checked headless: tints, rotation about a pivot, filled parts, radii.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace app {

// Component-wise product of two colours (how a tint applies).
engine::Color Multiply(engine::Color a, engine::Color b);
// A button face as it shows: dimmed when not interactable, darker while pressed.
engine::Color ButtonFace(engine::Color face, bool interactable, bool pressed, engine::Color pressedTint,
                         engine::Color disabledTint);
// A toggle's face: the on or off colour, at the face's own opacity.
engine::Color ToggleFace(engine::Color face, bool on, engine::Color onColor, engine::Color offColor);
// A colour as ImGui packs it (0xAABBGGRR).
unsigned PackColor(engine::Color c);

// One rotation of a drawn rectangle: degrees counter-clockwise on screen about a pivot in pixels.
struct Spin {
  glm::vec2 pivot{0.0f};
  float degrees = 0.0f;
};
// A screen point turned by a spin (screen y points down, positive turns counter-clockwise as seen).
glm::vec2 Rotate(glm::vec2 point, const Spin& spin);
// The pivot point of a rectangle for a pivot given as fractions (0,0 top left).
glm::vec2 PivotPoint(const engine::Rect& rect, glm::vec2 pivot);

// Corner radius in pixels: the canvas radius scaled, never more than half the short side.
float CornerRadius(float canvasRadius, float scale, const engine::Rect& rect);
// The shown part of a horizontally (from the left) or vertically (from the bottom) filled image.
engine::Rect FilledPart(const engine::Rect& rect, engine::ImageFill fill, float amount);
// The shown part of a radially filled image as a fan: centre first, clockwise from the top.
std::vector<glm::vec2> RadialFan(const engine::Rect& rect, float amount, int segments = 48);
// A picture of width x height fitted inside a rectangle, keeping its aspect, centred.
engine::Rect FitAspect(const engine::Rect& rect, float width, float height);

}  // namespace app
