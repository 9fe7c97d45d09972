// The sticker shop: a button per saved sticker of the garage's bus showing
// the catalog's picture, a preview on the model's sides, buying and
// applying; nothing is sold for a bus the player does not own.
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

class Stickerstab : public UI_tabsBaseStates {
 public:
  const engine::Template* uiPrefab = nullptr;
  engine::SceneObject* stickersPanel = nullptr;
  engine::SceneObject* applyBtn = nullptr;
  engine::SceneObject* doneBtn = nullptr;
  engine::SceneObject* buyButton = nullptr;
  engine::Transform* stickerParent = nullptr;
  TabsManager* tabsManager = nullptr;
  const engine::Texture* selectedUI = nullptr;
  const engine::Texture* unSelectedUI = nullptr;
  engine::Label* priceText = nullptr;
  engine::Image* buttonBG = nullptr;
  bool isBusLocked = false;
  std::vector<engine::SceneObject*> stickerUIList;
  int busIndex = 0;
  int stickerIndex = 0;

  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}
  void ChangeTab();
  void BusIndex(int index);
  void GenerateStickers(int index);
  void ClearAll();
  void ChangeSticker(const engine::Texture* texture, int index);
  void LockedSticker(int index, bool isPurchased);
  void ApplySticker();
  void OpenBuyPrompt();
  void BuySticker();
  void SelectIndex(int index);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
