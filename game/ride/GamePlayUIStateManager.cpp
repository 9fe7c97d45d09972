/*
 * Keeps one current screen and moves between screens through ChangeState, which the buttons and
 * the parking event all use. OnFrame forwards to whichever screen is current. Buttons that leave
 * the ride also reset time and load a scene, and several report to the native host when it is
 * present. The waiting label is driven separately by the destination's countdown.
 */
#include "game/ride/GamePlayUIStateManager.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Label.h"
#include "game/core/SingleInstance.h"
#include "game/host/NativeCallManager.h"
#include "game/presentation/AudioManager.h"
#include "game/ride/DestinationPoint.h"
#include "game/ride/GameplayUIView.h"
#include "game/ride/PauseView.h"
#include "game/ride/RideCompletedView.h"
#include "game/ride/RouteSelectionView.h"
#include "game/ride/TriggerEnter.h"

namespace game {

// Both handlers capture this, so OnDisable has to remove them under the same key, or the channels
// would go on calling a disabled manager.
void GamePlayUIStateManager::OnEnable() {
  TriggerEnter::ParkedSuccessfully.Add(this, [this] { ReachedDestination(); });
  DestinationPoint::UITimeUpdate.Add(this, [this](int t, bool s) { UIwaitingTime(t, s); });
}

void GamePlayUIStateManager::OnDisable() {
  TriggerEnter::ParkedSuccessfully.Remove(this);
  DestinationPoint::UITimeUpdate.Remove(this);
}

void GamePlayUIStateManager::OnFirstFrame() {
  claimed_ = ClaimSingleInstance(Instance, this);
  // A second manager enters no screen here, and OnFrame does nothing while currentState is null.
  if (!claimed_) return;
  ChangeState(routeSelectionView);
}

void GamePlayUIStateManager::OnFrame() {
  if (currentState) currentState->UpdateState();
}

void GamePlayUIStateManager::OnDestroy() {
  if (claimed_) ReleaseSingleInstance(Instance, this);
}

// The old screen's ExitState still sees itself as current, and the new one is already current when
// its EnterState runs. Passing null leaves no screen, and passing the current screen exits and
// enters it again.
void GamePlayUIStateManager::ChangeState(UIBaseStates* newState) {
  if (currentState) currentState->ExitState();
  currentState = newState;
  if (currentState) currentState->EnterState();
}

void GamePlayUIStateManager::PauseGame() { ChangeState(pauseView); }

// Time scale is not set here, unlike in Restart and Home.
void GamePlayUIStateManager::Resume() {
  ChangeState(gameplayUIView);
  if (NativeCallManager::instance) SendAnalytics(NativeCallManager::instance->analyticsData.pauseResume);
}

// Time runs normally again before the pause screen is left and the scene load requested. The host
// calls come last and are optional, so the restart works without them.
void GamePlayUIStateManager::Restart() {
  LeaveFeedback();
  ChangeState(gameplayUIView);
  LoadGamePlayScene();
  if (NativeCallManager::instance) {
    NativeCallManager::instance->NavigationFullAds("GamePlay");
    SendAnalytics(NativeCallManager::instance->analyticsData.pauseRestart);
  }
}

void GamePlayUIStateManager::Home() {
  LeaveFeedback();
  ChangeState(gameplayUIView);
  LoadMenuScene();
  if (NativeCallManager::instance) {
    NativeCallManager::instance->NavigationFullAds("GamePlay");
    SendAnalytics(NativeCallManager::instance->analyticsData.pauseHome);
  }
}

void GamePlayUIStateManager::Settings() {
  ChangeState(settingsView);
  if (NativeCallManager::instance) SendAnalytics(NativeCallManager::instance->analyticsData.pauseSettings);
}

// The result screen is not exited through ChangeState here; the menu load is requested directly.
void GamePlayUIStateManager::BackToDashboard() {
  LeaveFeedback();
  LoadMenuScene();
}

void GamePlayUIStateManager::ReachedDestination() {
  ChangeState(rideCompletedView);
  if (m_ControlerPanel) m_ControlerPanel->SetActive(false);
}

// The text is written even when the label is being hidden, so it holds the last count given.
void GamePlayUIStateManager::UIwaitingTime(int time, bool status) {
  if (!m_WaitingTimeUI) return;
  m_WaitingTimeUI->object().SetActive(status);
  m_WaitingTimeUI->text = fmt::format("Wait for {} seconds", time);
}

void GamePlayUIStateManager::LeaveFeedback() {
  engine().time().timeScale = 1;
  if (AudioManager::Instance) AudioManager::Instance->Play2Dsound("ButtonClick");
  engine().haptics().Pulse(engine::HapticStrength::Medium);
}

// Uses the instance unchecked: callers must test it for null first, as Resume, Restart, Home and
// Settings do.
void GamePlayUIStateManager::SendAnalytics(const std::string& event) {
  NativeCallManager::instance->SendAnalytics(event);
}

// One place per scene load, so both can move to the scene loader.
void GamePlayUIStateManager::LoadGamePlayScene() { engine().scenes().LoadScene("GamePlay"); }
void GamePlayUIStateManager::LoadMenuScene() { engine().scenes().LoadScene("UI_Scene"); }

}  // namespace game
