// The menu navigation buttons' handlers and the system back action, each with
// the click sound and a pulse, then the screen switch and the host calls.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/driving/MainInputAction.h"

namespace game {

class UIBaseStates;
class RouteSelectionView;

class UIViewModel : public engine::Component, public MainInputAction::IUIActionsActions {
 public:
  static inline UIViewModel* instance = nullptr;

  // Set by the scene builder; only the base is needed to switch to them.
  UIBaseStates* dashboardView = nullptr;
  UIBaseStates* garageView = nullptr;
  UIBaseStates* citySelection = nullptr;
  UIBaseStates* busSelectionView = nullptr;
  UIBaseStates* settingsView = nullptr;
  RouteSelectionView* routeSelectionView = nullptr;  // kept for the builder; no handler reads it
  std::unique_ptr<MainInputAction> inputActionAsset;  // made at creation

  void Play();
  void BusSelection();
  void CitySelection();
  void Garage();
  void OpenSettings();
  // Loads the ride scene behind the loading overlay.
  void OpenGamePlay();
  // The back action's handler.
  void OnBackClick() override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Feedback();
  void SwitchTo(UIBaseStates* screen);
  void SendAnalytics(const std::string& event);
  bool claimed_ = false;
};

}  // namespace game
