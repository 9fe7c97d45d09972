/*
 * Keeps a pedal's held flag and starts a tween of its graphic on press and on release.
 */
#include "game/driving/ButtonPress.h"

#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"

namespace game {

void ButtonPress::OnPointerDown(const engine::PointerEventData&) {
  IsHold = true;
  ScaleGraphic(targetScale);
}

void ButtonPress::OnPointerUp(const engine::PointerEventData&) {
  IsHold = false;
  ScaleGraphic(1.0f);
}

void ButtonPress::ScaleGraphic(float scale) {
  // With the default targetScale a press tweens to 0.9 on each axis; release tweens to 1, not to
  // whatever scale the graphic had before.
  if (buttonGraphic) engine().ui().tweens.Scale(*buttonGraphic, glm::vec3(scale), animTime);
}

bool ButtonPress::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "IsHold") return false;
  out = IsHold;
  return true;
}

}  // namespace game
