// A coloured rectangle, optionally with a picture, drawn in its object's UI
// rectangle; "filled" images show a fraction of themselves (health bars, progress).
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/core/Component.h"

namespace engine {

enum class ImageFill { Simple, Horizontal, Vertical, Radial };

class Image : public Component {
 public:
  Color color = Color::White();
  const Texture* sprite = nullptr;  // not owned; null draws the colour alone
  ImageFill fill = ImageFill::Simple;
  float fillAmount = 1.0f;  // 0..1 for filled images
  float cornerRadius = 0.0f;  // canvas units, for rounded panels and buttons
  bool preserveAspect = false;

  bool ReadProperty(std::string_view name, PropertyValue& out) const override;
};

// Shows a texture as it is, such as a camera's render texture.
class RawImage : public Component {
 public:
  void OnEnable() override;  // joins the engine's renderables
  void OnDisable() override;
  Color color = Color::White();
  const Texture* texture = nullptr;  // not owned
  std::string renderTexture;         // or the name of a render texture the renderer fills
};

}  // namespace engine
