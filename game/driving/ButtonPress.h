// A pedal (accelerator or brake): held between pointer down and up, its graphic scaled while pressed.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class ButtonPress : public engine::Component, public engine::PointerHandler {
 public:
  engine::SceneObject* buttonGraphic = nullptr;  // scaled while pressed; may be empty
  float targetScale = 0.9f;                      // uniform scale while pressed
  float animTime = 0.1f;                         // scale tween duration, seconds
  bool IsHold = false;                           // read by the hub every physics step

  void OnPointerDown(const engine::PointerEventData&) override;
  void OnPointerUp(const engine::PointerEventData&) override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  void ScaleGraphic(float scale);
};

}  // namespace game
