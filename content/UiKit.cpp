/*
 * Creates UI objects through the engine and returns a reference to the new part, so callers can go
 * on adjusting it. Rect and Stretched each make a child object with a UIElement, placed at one
 * anchor or between two. Panel and Text then add an image or a label to that same object instead
 * of making a child. TextButton chains the four into a face with a caption on top.
 */
#include "content/UiKit.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"

namespace content::ui {

engine::SceneObject& Canvas(engine::Engine& engine, const std::string& name, int sortOrder) {
  engine::SceneObject& o = engine.CreateObject(name);
  auto& canvas = o.AddComponent<engine::Canvas>();
  canvas.referenceResolution = {1920, 1080};
  // Wider screens (20:9 phones) and 4:3 ones only add room; portrait shows the landscape
  // screen in a band across the middle.
  canvas.scaleMode = engine::CanvasScale::Expand;
  // 16:9 is the ratio of the reference resolution above, so change the two together.
  canvas.letterboxAspect = 16.0f / 9.0f;
  canvas.sortOrder = sortOrder;
  return o;
}

engine::UIElement& Rect(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size) {
  engine::SceneObject& o = parent.engine().CreateObject(name, &parent);
  auto& rect = o.AddComponent<engine::UIElement>();
  rect.Place(anchor, position, size);
  return rect;
}

engine::UIElement& Stretched(engine::SceneObject& parent, const std::string& name, glm::vec2 min, glm::vec2 max,
                             float margin) {
  engine::SceneObject& o = parent.engine().CreateObject(name, &parent);
  auto& rect = o.AddComponent<engine::UIElement>();
  rect.StretchBetween(min, max, margin);
  return rect;
}

engine::Image& Panel(engine::UIElement& rect, engine::Color color, float cornerRadius) {
  auto& image = rect.object().AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  rect.raycastTarget = true;  // panels stop taps reaching what lies beneath
  return image;
}

engine::Label& Text(engine::UIElement& rect, const std::string& text, float fontSize, engine::TextAlign align,
                    engine::Color color) {
  auto& label = rect.object().AddComponent<engine::Label>();
  label.text = text;
  label.fontSize = fontSize;
  label.alignment = align;
  label.color = color;
  return label;
}

engine::Button& TextButton(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, engine::Color face) {
  engine::UIElement& rect = Rect(parent, name, anchor, position, size);
  // Corners and caption follow the button's height: 100 high gives a radius of 30 and a font size
  // of 42.
  Panel(rect, face, size.y * 0.3f);
  auto& button = rect.object().AddComponent<engine::Button>();
  // The caption gets a stretched child of its own, since the button's object already holds the
  // face.
  engine::UIElement& captionRect = Stretched(rect.object(), name + "Text", {0, 0}, {1, 1}, 8);
  Text(captionRect, caption, size.y * 0.42f).bold = true;
  return button;
}

}  // namespace content::ui
