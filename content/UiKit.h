// Small builders for UI objects, so scene code reads like a layout: a canvas,
// panels, labels and buttons with the game's look.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/ui/Label.h"

namespace engine {
class Engine;
class SceneObject;
class Button;
class Image;
class UIElement;
}  // namespace engine

namespace content::ui {

// The game's palette.
inline constexpr engine::Color kPanel{0.06f, 0.09f, 0.14f, 0.86f};
inline constexpr engine::Color kAccent{0.98f, 0.72f, 0.10f, 1.0f};
inline constexpr engine::Color kButton{0.13f, 0.45f, 0.85f, 1.0f};
inline constexpr engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};

// A canvas object at the reference resolution 1920 x 1080.
engine::SceneObject& Canvas(engine::Engine& engine, const std::string& name, int sortOrder = 0);
// A child object with a UI rectangle anchored at one point.
engine::UIElement& Rect(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size);
// A child object stretched between two anchor corners, inset by a margin.
engine::UIElement& Stretched(engine::SceneObject& parent, const std::string& name, glm::vec2 min = {0, 0},
                             glm::vec2 max = {1, 1}, float margin = 0);
// A coloured panel filling a rectangle.
engine::Image& Panel(engine::UIElement& rect, engine::Color color, float cornerRadius = 18);
// A text label in a rectangle.
engine::Label& Text(engine::UIElement& rect, const std::string& text, float fontSize,
                    engine::TextAlign align = engine::TextAlign::Center, engine::Color color = kText);
// A button with a coloured face and a caption child named name + "Text".
engine::Button& TextButton(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, engine::Color face = kButton);

}  // namespace content::ui
