// The main menu screen: the last picked bus on its display spot with a camera
// on it, the player's name and the coin balance, kept current while shown,
// and a hidden ten-tap gesture that asks the host for its server value.
#pragma once

#include <string>

#include "game/menus/UIBaseStates.h"

namespace engine {
class Label;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class CameraFollow;

class DashboardView : public UIBaseStates {
 public:
  UIStates stateName = UIStates::Dashboard;
  engine::Transform* m_SpawnPoint = nullptr;  // the display bus stands here as its child
  engine::Transform* lookAT = nullptr;        // the point the display bus faces
  CameraFollow* m_FollowCam = nullptr;
  engine::Label* coinsValue = nullptr;
  engine::Label* playerName = nullptr;
  engine::SceneObject* playerNamePanel = nullptr;  // the name page
  std::string pageID = "DASHBOARD_PAGE";
  engine::SceneObject* currentBus = nullptr;
  int clickCounter = 0;

  UIStates GetStateName() override { return stateName; }
  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}

  // Replaces whatever stands on the display spot with the last picked bus.
  void SpawnBus();
  // Handler of LoginNamePage::PlayerNameUpdate.
  void PlayerNameUpdate();
  // Handler of MainDataManager::UpdateCoinBalance.
  void GetCoinUpdate(int coins);
  void OpenPlayerName();
  void MoreGames();
  // One tap of the hidden gesture; ten taps each within a second of the last fire the host call.
  void ServerValue();
  void ClickZero();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
