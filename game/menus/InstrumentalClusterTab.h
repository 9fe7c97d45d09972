// The instrument-cluster shop: every cluster of the catalog as a picture
// button, locked ones sold for coins, the applied one kept in the player
// record and shown in the cockpit view. Clusters belong to the player.
#pragma once

#include <vector>

#include "game/menus/UI_tabsBaseStates.h"

namespace engine {
class Image;
class Label;
class SceneObject;
class Template;
struct Texture;
}  // namespace engine

namespace game {

class TabsManager;
struct CockpitShopParts;

class InstrumentalClusterTab : public UI_tabsBaseStates {
 public:
  std::vector<engine::SceneObject*> otherButtons;
  engine::SceneObject* instrumentalPanel = nullptr;
  engine::SceneObject* lockImg = nullptr;
  engine::SceneObject* busBuyBtn = nullptr;
  const engine::Template* ClusterUI = nullptr;
  engine::SceneObject* consoleParent = nullptr;
  engine::SceneObject* applyBtn = nullptr;
  engine::SceneObject* buyBtn = nullptr;
  engine::SceneObject* doneBtn = nullptr;
  engine::SceneObject* cameraRotation = nullptr;
  TabsManager* tabsManager = nullptr;
  const engine::Texture* selected = nullptr;
  const engine::Texture* unselected = nullptr;
  engine::Label* consolePrice = nullptr;
  engine::Image* buttonBG = nullptr;
  engine::Image* cockpitCluster = nullptr;  // the cockpit view's cluster, showing the clicked one
  engine::Image* cockpitWheel = nullptr;  // the cockpit view's other item, the one in use
  int selectedConsoleIndex = 0;
  std::vector<engine::SceneObject*> consoleList;

  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}
  void ChangeState();
  void SetUI(bool status);
  void GenerateConsoles();
  void ClearUI();
  // Handler of ConsoleButtonUI::GetSelectedIndex.
  void ConsoleSelected(int index);
  void ApplySteering();
  void PurchaseSteering();
  void BuySteering();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // This tab's fields as the cockpit shops' shared steps take them.
  CockpitShopParts Parts() const;
};

}  // namespace game
