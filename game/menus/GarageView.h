// The garage screen: a card per catalog bus, the bus shown on the stage,
// paging with the arrows, buying a locked bus, and the tabs (through the
// tab switcher on `tabmanager`) that dress, upgrade and repair it.
#pragma once

#include <vector>

#include "game/core/Channel.h"
#include "game/menus/UIBaseStates.h"

namespace engine {
class Label;
class SceneObject;
class Template;
}  // namespace engine

namespace game {

struct SelectedBus;

class GarageView : public UIBaseStates {
 public:
  // The garage's bus position, on every change (and twice per arrow press).
  static inline Channel<void(int)> BusChanged;

  UIStates stateName = UIStates::Garage;
  // Set by the scene builder, as an editor would.
  engine::SceneObject* contentHolder = nullptr;
  engine::SceneObject* tabmanager = nullptr;  // carries the tab switcher and the tabs
  const engine::Template* uiPrefab = nullptr;
  engine::SceneObject* busSpawnpoint = nullptr;
  engine::SceneObject* busLock = nullptr;
  engine::SceneObject* purchaseBtn = nullptr;
  engine::SceneObject* nxtbusBtn = nullptr;
  engine::SceneObject* prebusBtn = nullptr;
  engine::Label* coinsValue = nullptr;
  engine::Label* purchasePrice = nullptr;
  SelectedBus* selectedBus = nullptr;
  // Shown while the garage is open, hidden after (the stage camera the player turns).
  engine::SceneObject* stageCamera = nullptr;

  std::vector<const engine::Template*> busprefabs;
  std::vector<engine::SceneObject*> uiBuses;
  int currentbus = 0;

  UIStates GetStateName() override { return stateName; }
  void EnterState() override;
  // Clears the repair flag and closes the tabs' object and the cards.
  void ExitState() override;
  void UpdateState() override {}

  void Close();
  void CreateUIList();
  void ClearUIList();
  void NextBus();
  void PreviousBus();
  void VisibilityNxtPrvBtn();
  void CheckBusLock(int index);
  // Handler of busSelectionUI::SelectedBusIndex.
  void setIndex(int pass);
  void OpenBuyPrompt();
  void PurchaseBus();
  void GetCoinUpdate(int coins);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void RaiseBusChanged(int index);
};

}  // namespace game
