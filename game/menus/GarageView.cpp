// The garage screen, shown and hidden.
#include "game/menus/GarageView.h"

#include "engine/core/SceneObject.h"
#include "game/data/SelectedBus.h"

namespace game {

void GarageView::EnterState() { object().SetActive(true); }

void GarageView::ExitState() {
  if (selectedBus) selectedBus->isRepair = false;
  object().SetActive(false);
}

}  // namespace game
