#include "game/menus/BackToMenu.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace game {

void BackToMenu::OnEnable() {
  engine::InputAction& back = engine().input().ActionMap("UIActions").Add("BackClick", "*/{Back}");
  back.Enable();  // the menus' view model switches the same action off when it leaves
  handler_ = back.AddPerformed([this] { GoBack(); });
}

void BackToMenu::GoBack() { engine().scenes().LoadScene(menuScene); }

void BackToMenu::OnDisable() {
  if (engine::InputAction* back = engine().input().ActionMap("UIActions").Find("BackClick"))
    back->RemovePerformed(handler_);
}

}  // namespace game
