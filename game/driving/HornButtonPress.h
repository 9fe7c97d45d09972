// The horn button: sounds its own audio source while held (when sound is on), tints its
// image and gives a haptic pulse on every press.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace game {

class HornButtonPress : public engine::Component, public engine::PointerHandler {
 public:
  engine::Color activeColor = engine::ColorFromHex(0xFFEB04FF);  // amber while held
  engine::Color inactiveColor = engine::Color::White();
  engine::AudioSource* audioSource = nullptr;  // the horn; this object's own unless set
  engine::Image* image = nullptr;              // tinted while held; this object's own unless set
  bool IsHold = false;

  void OnFirstFrame() override;
  void OnPointerDown(const engine::PointerEventData&) override;
  void OnPointerUp(const engine::PointerEventData&) override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;
};

}  // namespace game
