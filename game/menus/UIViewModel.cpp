// The menu navigation handlers and the back action.
#include "game/menus/UIViewModel.h"

#include "engine/core/Engine.h"
#include "engine/services/Haptics.h"
#include "game/core/SingleInstance.h"
#include "game/host/NativeCallManager.h"
#include "game/menus/SceneLoader.h"
#include "game/menus/UIBaseStates.h"
#include "game/menus/UIMainManager.h"
#include "game/presentation/AudioManager.h"

namespace game {

// Only the claiming instance creates the input actions. The missing asset is what later makes
// OnEnable and OnDisable do nothing on a duplicate.
void UIViewModel::OnCreate() {
  claimed_ = ClaimSingleInstance(instance, this);
  if (!claimed_) return;
  inputActionAsset = std::make_unique<MainInputAction>(engine().input());
}

void UIViewModel::OnEnable() {
  if (!inputActionAsset) return;
  inputActionAsset->UIActions().Enable();
  // Registers this object for the UI actions; OnDisable must undo it so that a disabled object
  // gets no more input callbacks.
  inputActionAsset->UIActions().AddCallbacks(this);
}

void UIViewModel::OnDisable() {
  if (!inputActionAsset) return;
  inputActionAsset->UIActions().Disable();
  inputActionAsset->UIActions().RemoveCallbacks(this);
}

void UIViewModel::OnDestroy() {
  if (claimed_) ReleaseSingleInstance(instance, this);
}

// The navigation handlers share one pattern: feedback, then the screen change, then calls to the
// host if there is one. Without a host the navigation still works and only the ads and analytics
// are skipped.
void UIViewModel::Play() {
  Feedback();
  SwitchTo(busSelectionView);
  if (auto* host = NativeCallManager::instance) {
    host->NavigationFullAds("Dashboard");
    SendAnalytics(host->analyticsData.dashboardPlay);
  }
}

void UIViewModel::BusSelection() {
  Feedback();
  SwitchTo(busSelectionView);
  // Unlike Play, which opens the same screen, this passes the city page's name to the host and
  // sends no analytics event.
  if (auto* host = NativeCallManager::instance) host->NavigationAds("CitySelection", false);
}

// Changes the screen only; the host is not called on this path.
void UIViewModel::CitySelection() {
  Feedback();
  SwitchTo(citySelection);
}

void UIViewModel::Garage() {
  Feedback();
  SwitchTo(garageView);
  if (auto* host = NativeCallManager::instance) {
    host->NavigationFullAds("Dashboard");
    host->NavigationAds("Dashboard", false);
    SendAnalytics(host->analyticsData.dashboardGarage);
  }
}

void UIViewModel::OpenSettings() {
  Feedback();
  SwitchTo(settingsView);
  if (auto* host = NativeCallManager::instance) {
    host->NavigationFullAds("Dashboard");
    host->NavigationAds("Dashboard", false);
    SendAnalytics(host->analyticsData.dashboardSetting);
  }
}

// Leaves through the scene loader instead of a screen change, so the state manager's current
// screen is not exited here. The host calls are made even if there is no loader.
void UIViewModel::OpenGamePlay() {
  Feedback();
  if (SceneLoader::Instance) SceneLoader::Instance->LoaderScene("GamePlay");
  if (auto* host = NativeCallManager::instance) {
    host->NavigationFullAds("CitySelection");
    host->NavigationAds("CitySelection", false);
  }
}

// Gives the click feedback on every back press, even where the state manager finds no screen to go
// back to.
void UIViewModel::OnBackClick() {
  Feedback();
  if (UIMainManager::Instance) UIMainManager::Instance->OnBackButton();
}

void UIViewModel::Feedback() {
  // The sound needs an audio manager, but the haptic pulse is sent without one.
  if (AudioManager::Instance) AudioManager::Instance->Play2Dsound("ButtonClick");
  engine().haptics().Pulse(engine::HapticStrength::Medium);
}

// A screen pointer that was not set is passed on as null, which ChangeState ignores, so the
// current screen stays.
void UIViewModel::SwitchTo(UIBaseStates* screen) {
  if (UIMainManager::Instance) UIMainManager::Instance->ChangeState(screen);
}

// Uses the host without a check, so callers must have tested NativeCallManager::instance first, as
// the handlers above do.
void UIViewModel::SendAnalytics(const std::string& event) { NativeCallManager::instance->SendAnalytics(event); }

}  // namespace game
