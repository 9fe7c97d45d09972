/*
 * Copies the coin balance and player name from the player record to two optional labels; later
 * balance changes arrive through a channel held only while the component is enabled.
 */
#include "game/menus/StartupView.h"

#include <string>

#include "engine/ui/Label.h"
#include "game/data/MainDataManager.h"

namespace game {

void StartupView::OnEnable() {
  MainDataManager::UpdateCoinBalance.Add(this, [this](int coins) { ShowCoins(coins); });
}

void StartupView::OnDisable() { MainDataManager::UpdateCoinBalance.Remove(this); }

// Fills both labels without waiting for a balance event; with no data manager they keep their
// text.
void StartupView::OnFirstFrame() {
  if (!MainDataManager::instance) return;
  const PlayerDataModel& player = MainDataManager::instance->mainDataModel.playerDataModel;
  ShowCoins(player.coins);
  if (playerName) playerName->text = player.playerName;
}

void StartupView::ShowCoins(int coins) {
  if (coinsValue) coinsValue->text = std::to_string(coins);
}

}  // namespace game
