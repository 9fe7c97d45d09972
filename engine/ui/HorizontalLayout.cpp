#include "engine/ui/HorizontalLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIElement.h"

namespace engine {

float HorizontalLayout::Arrange() {
  float x = padding;
  bool any = false;
  for (Transform* child : transform().children()) {
    SceneObject& o = child->object();
    if (!o.activeSelf() || o.IsDestroyed()) continue;
    auto* rect = o.GetComponent<UIElement>();
    if (!rect) continue;
    // Anchored at the middle of the left edge, its pivot at its own left middle.
    rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
    rect->pivot = {0.0f, 0.5f};
    rect->anchoredPosition = {x, 0.0f};
    x += rect->sizeDelta.x + spacing;
    any = true;
  }
  const float width = (any ? x - spacing : x) + padding;
  if (fitWidth)
    if (auto* own = GetComponent<UIElement>()) own->sizeDelta.x = width;
  return width;
}

}  // namespace engine
