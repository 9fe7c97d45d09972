// The arithmetic of painting the UI model.
#include "app/desktop/ui/PaintMath.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace app {

engine::Color Multiply(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

engine::Color ButtonFace(engine::Color face, bool interactable, bool pressed, engine::Color pressedTint,
                         engine::Color disabledTint) {
  // Tested first, so a button that is both disabled and pressed shows the disabled tint.
  if (!interactable) return Multiply(face, disabledTint);
  return pressed ? Multiply(face, pressedTint) : face;
}

engine::Color ToggleFace(engine::Color face, bool on, engine::Color onColor, engine::Color offColor) {
  const engine::Color c = on ? onColor : offColor;
  return {c.r, c.g, c.b, c.a * face.a};
}

unsigned PackColor(engine::Color c) {
  // Clamping first keeps each channel within 0..255, so it cannot spill into its neighbour's bits.
  // 0.5 becomes 127.5 and rounds to 128.
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

glm::vec2 Rotate(glm::vec2 point, const Spin& spin) {
  const float a = glm::radians(spin.degrees);
  const float c = std::cos(a), s = std::sin(a);
  // Worked on the offset from the pivot: at 90 degrees c = 0 and s = 1, so (1, 0) becomes (0, -1),
  // from right of the pivot to above it.
  const glm::vec2 d = point - spin.pivot;
  // With y down, a turn that looks counter-clockwise carries +x towards -y.
  return spin.pivot + glm::vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
}

glm::vec2 PivotPoint(const engine::Rect& rect, glm::vec2 pivot) {
  return {rect.x + rect.w * pivot.x, rect.y + rect.h * pivot.y};
}

float CornerRadius(float canvasRadius, float scale, const engine::Rect& rect) {
  // The rectangle's sides must not be negative, as std::clamp needs low <= high. A radius of 8 at
  // scale 2 on a 100 x 20 rectangle is 16, cut to 10.
  return std::clamp(canvasRadius * scale, 0.0f, 0.5f * std::min(rect.w, rect.h));
}

engine::Rect FilledPart(const engine::Rect& rect, engine::ImageFill fill, float amount) {
  const float t = std::clamp(amount, 0.0f, 1.0f);
  switch (fill) {
    case engine::ImageFill::Horizontal: return {rect.x, rect.y, rect.w * t, rect.h};
    // The bottom edge stays put: a height of 100 at 0.25 starts 75 lower and is 25 high.
    case engine::ImageFill::Vertical: return {rect.x, rect.y + rect.h * (1.0f - t), rect.w, rect.h * t};
    default: return rect;
  }
}

std::vector<glm::vec2> RadialFan(const engine::Rect& rect, float amount, int segments) {
  const float t = std::clamp(amount, 0.0f, 1.0f);
  const glm::vec2 centre = rect.center();
  const glm::vec2 radius{rect.w * 0.5f, rect.h * 0.5f};
  std::vector<glm::vec2> fan{centre};
  if (t <= 0.0f) return fan;
  // Steps shrink with the amount, so the arc stays equally smooth: 48 segments at 0.25 give 12
  // steps, hence 13 rim points after the centre. A full circle repeats its top point to close.
  const int steps = std::max(1, static_cast<int>(std::ceil(static_cast<float>(segments) * t)));
  for (int i = 0; i <= steps; ++i) {
    const float a = glm::two_pi<float>() * t * static_cast<float>(i) / static_cast<float>(steps);
    fan.push_back(centre + radius * glm::vec2(std::sin(a), -std::cos(a)));  // 0 at the top, clockwise
  }
  return fan;
}

engine::Rect FitAspect(const engine::Rect& rect, float width, float height) {
  if (width <= 0 || height <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
  // The smaller ratio makes both sides fit: 200 x 100 in a 100 x 100 square scales by 0.5 to 100 x
  // 50, placed 25 down.
  const float s = std::min(rect.w / width, rect.h / height);
  const float w = width * s, h = height * s;
  return {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
}

}  // namespace app
