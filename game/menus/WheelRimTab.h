// The rim shop: a button per saved rim of the garage's bus showing the
// catalog's rim picture, a preview on the model's rims, buying and applying.
// Rims have no ownership gate: a locked bus's rims can be bought and applied.
#pragma once

#include <vector>

#include "game/menus/UI_tabsBaseStates.h"

namespace engine {
class Image;
class Label;
class SceneObject;
class Template;
class Transform;
struct Texture;
}  // namespace engine

namespace game {

class TabsManager;

class WheelRimTab : public UI_tabsBaseStates {
 public:
  engine::SceneObject* wheelsPanel = nullptr;
  const engine::Template* uiPrefab = nullptr;
  engine::SceneObject* applybtn = nullptr;
  engine::SceneObject* doneBtn = nullptr;
  engine::SceneObject* buyBtn = nullptr;
  engine::Transform* rimParent = nullptr;
  TabsManager* tabsManager = nullptr;
  const engine::Texture* selectedUI = nullptr;
  const engine::Texture* UnSelectedUI = nullptr;
  engine::Label* pricetext = nullptr;
  engine::Image* buttonBG = nullptr;
  std::vector<engine::SceneObject*> rimUIList;
  int busIndex = 0;
  int rimIndex = 0;

  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}
  void ChangeTab();
  void BusIndex(int index);
  void GenerateRims(int index);
  void ClearAll();
  void ChangeRim(const engine::Texture* rimtexture, int index);
  void LockedRim(int index, bool isPurchased);
  void ApplyRim();
  void OpenbuyPrompt();
  void BuyRim();
  void SelectIndex(int index);
  void BackToDahboard() {}

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
