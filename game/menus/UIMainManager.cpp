// The menu scene's screen state machine.
#include "game/menus/UIMainManager.h"

#include "game/core/SingleInstance.h"
#include "game/data/SelectedBus.h"
#include "game/host/NativeCallManager.h"
#include "game/menus/BusSelectionView.h"
#include "game/menus/CitySelection.h"
#include "game/menus/DashboardView.h"
#include "game/menus/GarageView.h"
#include "game/menus/SettingsView.h"

namespace game {

// Only the instance that wins the claim sets itself up; another one returns with no screen, so its
// OnFrame does nothing unless ChangeState is called on it.
void UIMainManager::OnFirstFrame() {
  claimed_ = ClaimSingleInstance(Instance, this);
  if (!claimed_) return;
  if (settingsView) settingsView->onBack = [this] { OnBackButton(); };
  // Coming back from the route screen opens on the city page; the splash is long over then.
  if (selectedBus && selectedBus->isCityPage) {
    ChangeState(citySelection);
    // The request is used once: cleared here, it does not send the next opening of the menu to the
    // city page.
    selectedBus->isCityPage = false;
    return;
  }
  if (NativeCallManager::instance) NativeCallManager::instance->StageSplashOver();
  ChangeState(dashboardView);
}

void UIMainManager::OnFrame() {
  if (currentState) currentState->UpdateState();
}

void UIMainManager::OnDestroy() {
  // An instance that never held the claim must not release the one that does.
  if (claimed_) ReleaseSingleInstance(Instance, this);
}

// Null leaves the current screen as it is. The name and pointer are set before EnterState, so a
// back action or screen change made while entering already starts from the new screen.
void UIMainManager::ChangeState(UIBaseStates* newState) {
  if (!newState) return;
  if (currentState) currentState->ExitState();
  currentStatename = newState->GetStateName();
  currentState = newState;
  newState->EnterState();
}

void UIMainManager::OnBackButton() {
  if (UIBaseStates* target = BackTarget()) ChangeState(target);
}

// Goes by the stored name, not by a history of visited screens: city selection leads to bus
// selection, and from there back leads to the dashboard. Null means back does nothing.
UIBaseStates* UIMainManager::BackTarget() const {
  switch (currentStatename) {
    case UIStates::Garage:
    case UIStates::BusSelection:
    case UIStates::Settings: return dashboardView;
    case UIStates::CitySelection: return busSelectionView;
    case UIStates::RouteGeneration: return citySelection;
    case UIStates::Dashboard:
    case UIStates::Pause:
    case UIStates::GameplayUI: return nullptr;
  }
  return nullptr;
}

}  // namespace game
