// The bus selection screen: a card per catalog bus, the chosen bus as a model
// with its saved bars and health, buying a locked bus, and going on to city
// selection with an owned bus that is in good enough condition.
#pragma once

#include <string>
#include <vector>

#include "game/menus/UIBaseStates.h"

namespace engine {
class Label;
class SceneObject;
class Slider;
class Template;
}  // namespace engine

namespace game {

class customSliderScript;
struct BusCustomizationData;
struct SelectedBus;

class BusSelectionView : public UIBaseStates {
 public:
  // Set by the scene builder, as an editor would.
  engine::SceneObject* contentHolder = nullptr;  // parent of the cards (scrolling list)
  const engine::Template* uiPrefab = nullptr;    // the card; its builder wires the shared scene references
  engine::SceneObject* busSpawnpoint = nullptr;  // where the chosen bus model stands
  engine::SceneObject* busLock = nullptr;        // shown for a bus not owned
  engine::SceneObject* PurchaseBtn = nullptr;    // shown for a bus not owned
  engine::SceneObject* nextBtn = nullptr;        // shown for an owned bus
  engine::SceneObject* nxtbusBtn = nullptr;
  engine::SceneObject* prebusBtn = nullptr;
  engine::Label* coinsValue = nullptr;
  engine::Label* purchasePrice = nullptr;
  engine::Slider* accSlider = nullptr;  // the four bars in percent of the saved maxima
  engine::Slider* comfortSlider = nullptr;
  engine::Slider* stabilitySlider = nullptr;
  engine::Slider* brakeSlider = nullptr;
  customSliderScript* healthSlider = nullptr;
  float minHealthNeed = 30;  // lowest health, in percent of the maximum, that may start a ride
  std::string pageID = "BUS_SELECTION_PAGE";
  SelectedBus* selectedBus = nullptr;

  std::vector<const engine::Template*> busprefabs;  // in ascending BusIndex: position i is saved record i
  std::vector<engine::SceneObject*> uiBuses;        // the cards, in list order
  int currentbus = 0;
  UIStates stateName = UIStates::BusSelection;

  UIStates GetStateName() override { return stateName; }
  void EnterState() override;
  // Removes the cards and hides the screen; the model stays on the spot.
  void ExitState() override;
  void UpdateState() override {}

  void Close();
  // One card per template, clicking the one selectedBus names as it is made.
  void CreateUIList();
  void ClearUIList();
  // The arrows; at either end a press changes nothing but still sounds.
  void NextBus();
  void PreviousBus();
  void VisibilityNextBusBtn();
  // Ownership, price, bars and health of saved record index.
  void CheckBusLock(int index);
  // Handler of busSelectionUI::SelectedBusIndex; an owned bus becomes the last selected one.
  void setIndex(int pass);
  // The buy button: asks whether to buy the bus shown.
  void OpenPurchasePrompt();
  // The prompt's yes: takes the coins or tells the shortfall.
  void PurchaseBus();
  // The go-on button: city selection, or the repair warning for a worn bus.
  void NextPagebutton();
  // The warning's yes: takes the bus shown to the garage's repair tab.
  void OpenGarage();
  void SceneSwitch();
  // Handler of MainDataManager::UpdateCoinBalance.
  void GetCoinBalance(int coins);
  // Wears the bus shown out completely (a testing aid) and saves.
  void TestHealth();

  void OnEnable() override;
  void OnDisable() override;

 private:
  BusCustomizationData* Record(int index);
  void LoadTemplates();
  void Feedback();
};

}  // namespace game
