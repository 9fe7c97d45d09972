// The garage's upgrade tab: four bars (acceleration, brakes, stability,
// comfort) read from the saved record, the price of the next step of each,
// the marker of a quality at its maximum, and buying one step.
#pragma once

#include <string>
#include <vector>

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

class BusUpgradeTab : public UI_tabsBaseStates {
 public:
  engine::SceneObject* upgradePanel = nullptr;
  engine::Slider* acc_Slider = nullptr;
  engine::Slider* stability_Slider = nullptr;
  engine::Slider* brake_Slider = nullptr;
  engine::Slider* comfort_Slider = nullptr;
  engine::Label* acc_text = nullptr;
  engine::Label* stability_text = nullptr;
  engine::Label* brake_text = nullptr;
  engine::Label* comfort_text = nullptr;
  engine::Label* acc_Cost = nullptr;
  engine::Label* stability_Cost = nullptr;
  engine::Label* brake_Cost = nullptr;
  engine::Label* comfort_Cost = nullptr;
  engine::SceneObject* acc_upgraded = nullptr;
  engine::SceneObject* brake_Upgraded = nullptr;
  engine::SceneObject* stability_Upgraded = nullptr;
  engine::SceneObject* comfort_upgrated = nullptr;
  std::vector<engine::SceneObject*> otherButtons;  // hidden while the tab is open
  engine::SceneObject* cameraRotation = nullptr;
  const engine::Texture* selected = nullptr;
  const engine::Texture* unselected = nullptr;
  TabsManager* tabsManager = nullptr;
  engine::Image* buttonBG = nullptr;
  int busIndex = 0;
  std::string upgradeElement;

  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}
  // Opens the tab only for an owned bus.
  void ChangeTab();
  void SetOtherButtons(bool status);
  void SetUISliders(int busIndex);
  // An upgrade button: asks whether to buy one step of the quality named `pass`.
  void OpenBuyPrompt(const std::string& pass);
  // The question's yes: buys the step.
  void BuyPrompt();
};

}  // namespace game
