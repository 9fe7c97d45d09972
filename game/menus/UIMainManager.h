// The menu scene's screen state machine: one screen at a time, the back
// action's one-level-up rules, and the first screen when the scene opens.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Enums.h"

namespace game {

class UIBaseStates;
class DashboardView;
class GarageView;
class CitySelection;
class BusSelectionView;
class SettingsView;
struct SelectedBus;

class UIMainManager : public engine::Component {
 public:
  static inline UIMainManager* Instance = nullptr;

  // Set by the scene builder, as an editor would.
  DashboardView* dashboardView = nullptr;
  GarageView* garageView = nullptr;
  CitySelection* citySelection = nullptr;
  BusSelectionView* busSelectionView = nullptr;
  SettingsView* settingsView = nullptr;
  SelectedBus* selectedBus = nullptr;

  UIBaseStates* currentState = nullptr;
  UIStates currentStatename = UIStates::Dashboard;

  // Leaves the current screen (if any), then enters newState; the current one is re-entered.
  void ChangeState(UIBaseStates* newState);
  // One level up from the current screen; nothing on the dashboard and the ride screens.
  void OnBackButton();

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  UIBaseStates* BackTarget() const;
  bool claimed_ = false;
};

}  // namespace game
