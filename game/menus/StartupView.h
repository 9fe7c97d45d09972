// The first screen until the menus exist: the title, the player's name and
// coin balance, kept current as coins arrive.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

class StartupView : public engine::Component {
 public:
  engine::Label* coinsValue = nullptr;
  engine::Label* playerName = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;

 private:
  void ShowCoins(int coins);
};

}  // namespace game
