// A hold button (steering left/right, the drone's altitude hold): down while a pointer presses it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class ButtonActions : public engine::Component, public engine::PointerHandler {
 public:
  bool isHeldDown = false;

  // True between pointer down and pointer up.
  bool IsHeldDown() const { return isHeldDown; }

  void OnPointerDown(const engine::PointerEventData&) override { isHeldDown = true; }
  void OnPointerUp(const engine::PointerEventData&) override { isHeldDown = false; }
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;
};

}  // namespace game
