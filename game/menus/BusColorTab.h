// The paint shop: a swatch per saved colour of the garage's bus, a preview
// on the bus model when one is clicked, buying a locked colour and applying
// a bought one. Nothing is offered for a bus the player does not own.
#pragma once

#include <memory>
#include <vector>

#include "game/data/Color.h"
#include "game/menus/UI_tabsBaseStates.h"

namespace engine {
class Image;
class Label;
class Material;
class SceneObject;
class Template;
struct Texture;
}  // namespace engine

namespace game {

class TabsManager;

class BusColorTab : public UI_tabsBaseStates {
 public:
  TabsManager* tabManager = nullptr;
  engine::SceneObject* colorsPanel = nullptr;   // parent of the swatches
  engine::SceneObject* colorPanelBG = nullptr;  // the tab's panel
  engine::SceneObject* applyColor = nullptr;
  engine::SceneObject* buyColor = nullptr;
  engine::SceneObject* doneBtn = nullptr;
  const engine::Template* colorButton = nullptr;
  std::vector<engine::SceneObject*> colorsUI;
  const engine::Texture* selectedUI = nullptr;
  const engine::Texture* UnSelectedUI = nullptr;
  std::shared_ptr<engine::Material> GetMaterial;  // also receives the previewed colour
  engine::Image* buttonBG = nullptr;
  engine::Label* colorPrice = nullptr;
  int busIndex = 0;
  int colorIndex = 0;
  bool isBusLocked = false;

  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}
  void Changetab();
  // Handler of TabsManager::BusChanged.
  void BusIndex(int pass);
  void GenerateColors(int busIndex);
  void ClearAllUI();
  // First channel of a swatch's click: the preview.
  void ChangeBusColor(Color color, int index);
  // Second channel: the buttons and highlight for the clicked colour.
  void LockedColor(int index, bool isPurchased);
  void ApplyColor();
  void OpenBuyPrompt();
  void BuyColor();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
