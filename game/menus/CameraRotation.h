// The garage's camera control: a drag across the stage turns the stage
// camera round the bus, and so do Q and E (and a pad's shoulders, which the
// desktop sends as those keys). Switched off by the tabs that need the space.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class GarageCamera;

class CameraRotation : public engine::Component, public engine::PointerHandler {
 public:
  GarageCamera* stageCamera = nullptr;
  float degreesPerPixel = 0.25f;   // of screen drag
  float keyDegreesPerSecond = 90.0f;

  void OnDrag(const engine::PointerEventData& e) override;
  void OnFrame() override;
};

}  // namespace game
