// The ride scene's screen state machine: route selection, in-ride view, pause,
// settings and the result; it also carries the pause and result buttons and the
// destination waiting label.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class UIBaseStates;
class RouteSelectionView;
class PauseView;
class RideCompletedView;
class GameplayUIView;

class GamePlayUIStateManager : public engine::Component {
 public:
  static inline GamePlayUIStateManager* Instance = nullptr;

  RouteSelectionView* routeSelectionView = nullptr;
  PauseView* pauseView = nullptr;
  RideCompletedView* rideCompletedView = nullptr;
  GameplayUIView* gameplayUIView = nullptr;
  UIBaseStates* settingsView = nullptr;  // the settings screen, reached only as a screen
  UIBaseStates* currentState = nullptr;
  engine::SceneObject* m_ControlerPanel = nullptr;  // the on-screen driving controls
  engine::Label* m_WaitingTimeUI = nullptr;

  // Leaves the current screen (if any), then enters newState.
  void ChangeState(UIBaseStates* newState);
  void PauseGame();
  void Resume();
  void Restart();
  void Home();
  void Settings();
  void BackToDashboard();
  // Handler of TriggerEnter::ParkedSuccessfully: the result screen, and no more driving controls.
  void ReachedDestination();
  // Handler of DestinationPoint::UITimeUpdate.
  void UIwaitingTime(int time, bool status);

  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  // Time back to normal, the click sound and a pulse, as every leaving button does.
  void LeaveFeedback();
  void SendAnalytics(const std::string& event);
  void LoadGamePlayScene();
  void LoadMenuScene();
  bool claimed_ = false;
};

}  // namespace game
