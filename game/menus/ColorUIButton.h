// One colour of the paint shop: its swatch, lock badge and highlight; a click
// reports the colour, then whether it is bought.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"
#include "game/data/Color.h"

namespace engine {
class Button;
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class ColorUIButton : public engine::Component {
 public:
  static inline Channel<void(Color, int)> ColorSelected;  // (colour, colorIndex)
  static inline Channel<void(int, bool)> ColorLocked;     // (colorIndex, isPurchased)

  int colorIndex = 0;
  engine::SceneObject* isSelected = nullptr;  // highlight frame
  engine::SceneObject* isLocked = nullptr;    // lock badge
  engine::SceneObject* isApplied = nullptr;   // the colour the bus wears
  engine::Image* colorImg = nullptr;          // the swatch
  Color GetColor;
  engine::Button* GetButton = nullptr;
  bool isPurchased = false;

  void OnClick();
  void OnCreate() override;
};

}  // namespace game
