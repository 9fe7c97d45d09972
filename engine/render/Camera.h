// A camera: renders the scene from its object when enabled, either to the
// screen (by depth order) or into a named render texture that UI raw
// images can show (the rear-view picture).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera : public Component {
 public:
  void OnEnable() override;  // joins the engine's renderables
  void OnDisable() override;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1500.0f;
  float depth = 0;  // higher draws later (on top)
  Rect viewport{0, 0, 1, 1};  // normalised screen rectangle
  std::string targetTexture;  // render texture name; empty renders to the screen
  Color background{0.55f, 0.72f, 0.92f, 1.0f};

  bool ReadProperty(std::string_view name, PropertyValue& out) const override;
};

}  // namespace engine
