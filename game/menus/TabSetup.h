// A plain garage tab: panels shown while it is open and its button's look.
#pragma once

#include <vector>

#include "game/core/Channel.h"
#include "game/menus/UI_tabsBaseStates.h"

namespace engine {
class Image;
class SceneObject;
struct Texture;
}  // namespace engine

namespace game {

class TabSetup : public UI_tabsBaseStates {
 public:
  // The clicked tab; the switcher's handler does nothing with it.
  static inline Channel<void(TabSetup*)> TabSwitch;

  std::vector<engine::SceneObject*> m_UIPanels;
  const engine::Texture* selectedUI = nullptr;
  const engine::Texture* UnSelectedUI = nullptr;
  engine::Image* buttonBG = nullptr;  // its own button's image, taken at creation

  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}
  void OnClick();
  void PanelStatus(bool status);

  void OnCreate() override;
};

}  // namespace game
