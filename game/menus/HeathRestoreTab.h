// The garage's repair tab: the bus's health, the price of a full repair
// (10 coins a missing point) and the repair itself. At the end of the repair
// route from bus selection it sends the player back there.
#pragma once

#include <cstdint>

#include "game/menus/UI_tabsBaseStates.h"

namespace engine {
class Image;
class Label;
class SceneObject;
class Slider;
struct Texture;
}  // namespace engine

namespace game {

class TabsManager;
struct SelectedBus;

class HeathRestoreTab : public UI_tabsBaseStates {
 public:
  TabsManager* tabManager = nullptr;
  engine::SceneObject* healthPanel = nullptr;
  engine::Slider* healthSlider = nullptr;
  std::int32_t repairCost = 0;
  const engine::Texture* selectedUI = nullptr;
  const engine::Texture* UnSelectedUI = nullptr;
  engine::Label* busCondition = nullptr;
  engine::Label* repairPrice = nullptr;
  SelectedBus* selectedBus = nullptr;
  engine::Image* buttonBG = nullptr;
  int busIndex = 0;

  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}
  void Changetab();
  // Handler of TabsManager::BusChanged.
  void BusChanged(int index);
  void SetSliderValue(int index);
  void OpenRepairPanel();
  void Repair();
  // The repair notices' yes: back to bus selection when the repair began there.
  void RepairSuccess();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
