// On a scene without menus of its own (the test track), the back action
// returns to the menu scene.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class BackToMenu : public engine::Component {
 public:
  std::string menuScene = "UI_Scene";

  // A back button on the scene does what the back action does.
  void GoBack();

  void OnEnable() override;
  void OnDisable() override;

 private:
  int handler_ = 0;
};

}  // namespace game
