// The route screen of a ride: shows the route figures and starts the ride
// when the player accepts it.
#pragma once

#include "game/core/Channel.h"
#include "game/core/RouteData.h"
#include "game/menus/UIBaseStates.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace game {

struct SelectedBus;

class RouteSelectionView : public UIBaseStates {
 public:
  // On acceptance, first: the route's time limit in seconds.
  static inline Channel<void(int)> UpdateTime;
  // On acceptance, second.
  static inline Channel<void()> RouteAccepted;

  engine::SceneObject* m_RouteCamera = nullptr;  // the overview camera's object
  SelectedBus* playerSelection = nullptr;
  engine::Label* cityName = nullptr;
  engine::Label* source = nullptr;
  engine::Label* destination = nullptr;
  engine::Label* earnings = nullptr;
  engine::Label* fuel = nullptr;
  engine::Label* timeLimit = nullptr;
  engine::Label* distanceText = nullptr;
  int totalTime = 0;  // the route's time limit in seconds
  UIStates stateName = UIStates::RouteGeneration;

  // Handler of RouteGenerator::UpdateUI: fills the labels.
  void UpdateUI(const RouteData& routeData);
  // The accept button.
  void AcceptRoute();
  // The back button: the menus open on city selection.
  void BackToCityPage();

  UIStates GetStateName() override { return stateName; }
  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  void LoadMenuScene();
};

}  // namespace game
