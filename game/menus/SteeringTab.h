// The steering-wheel shop: every wheel of the catalog as a picture button,
// locked ones sold for coins, the applied one kept in the player record and
// shown in the cockpit view. Wheels belong to the player, not to a bus.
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

class SteeringTab : public UI_tabsBaseStates {
 public:
  std::vector<engine::SceneObject*> otherButtons;
  engine::SceneObject* steeringPanel = nullptr;
  engine::SceneObject* lockImg = nullptr;
  engine::SceneObject* busBuyBtn = nullptr;
  const engine::Template* steeringUI = nullptr;
  engine::SceneObject* steeringparent = nullptr;
  engine::SceneObject* applybtn = nullptr;
  engine::SceneObject* buyBtn = nullptr;
  engine::SceneObject* doneBtn = nullptr;
  engine::SceneObject* cameraRotation = nullptr;
  TabsManager* tabsManager = nullptr;
  const engine::Texture* selected = nullptr;
  const engine::Texture* unselected = nullptr;
  engine::Label* steeringPrice = nullptr;
  engine::Image* buttonBG = nullptr;
  engine::Image* cockpitWheel = nullptr;  // the cockpit view's wheel, showing the clicked one
  engine::Image* cockpitCluster = nullptr;  // the cockpit view's other item, the one in use
  int selecetedSteeringIndex = 0;
  std::vector<engine::SceneObject*> steeringList;

  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}
  void ChangeTab();
  void SetUI(bool status);
  void GenerateSteering();
  void ClearUI();
  // Handler of SteeringButtonUI::GetSelectedIndex.
  void GetSelectedIndex(int index);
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
