#include "engine/ui/VerticalLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIElement.h"

namespace engine {

void VerticalLayout::Arrange() {
  float y = padding;
  for (Transform* child : transform().children()) {
    SceneObject& o = child->object();
    if (!o.activeSelf() || o.IsDestroyed()) continue;
    auto* rect = o.GetComponent<UIElement>();
    if (!rect) continue;
    // Anchored at the top middle, its pivot at its own top middle.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    rect->anchoredPosition = {0.0f, y};
    y += rect->sizeDelta.y + spacing;
  }
}

}  // namespace engine
