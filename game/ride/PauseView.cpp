/*
 * Fills the pause screen and holds the ride still behind it. Time and coins are asked for once, on
 * entry, while the distance is pushed by NavigationManager and stored in its label whenever it is
 * raised during the view's subscription. ExitState has to follow EnterState, because it puts back
 * the time scale and the mixer levels that EnterState changed.
 */
#include "game/ride/PauseView.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/data/MainDataManager.h"
#include "game/ride/DistanceText.h"
#include "game/ride/NavigationManager.h"

namespace game {

void PauseView::OnCreate() {
  if (!audioMixer) audioMixer = &engine().audio().mixer();
}

void PauseView::OnEnable() {
  NavigationManager::GetDistanceupdate.Add(this, [this](int d) { UpdateDistance(d); });
}

void PauseView::OnDisable() { NavigationManager::GetDistanceupdate.Remove(this); }

void PauseView::UpdateDistance(int dist) {
  // A negative distance is shown as 0.
  if (totalDistance) totalDistance->text = DistanceText(std::max(0, dist));
}

void PauseView::EnterState() {
  engine().time().timeScale = 0;
  object().SetActive(true);
  // Without a listener there is nobody to answer, so the text stays empty; for coins, empty is
  // also what triggers the fallback to the balance.
  const std::string time = GetTime.HasListeners() ? GetTime.Raise() : std::string();
  std::string coins = GetCoins.HasListeners() ? GetCoins.Raise() : std::string();
  // Nothing counts the ride's earnings before the result: the row shows the balance.
  if (coins.empty() && MainDataManager::instance)
    coins = std::to_string(MainDataManager::instance->mainDataModel.playerDataModel.coins);
  if (totalTime) totalTime->text = time;
  if (earnCoins) earnCoins->text = coins;
  if (audioMixer) {
    audioMixer->SetFloat("SFXVol", engine::AudioMixer::kSilentDecibels);
    audioMixer->SetFloat("MusicVol", engine::AudioMixer::kSilentDecibels);
  }
}

void PauseView::ExitState() {
  // Set to 1 outright, whatever the scale was on entry.
  engine().time().timeScale = 1;
  // The saved levels, not the ones before pausing: the settings screen may have changed them meanwhile.
  if (audioMixer && MainDataManager::instance) {
    const SettingsFormat& saved = MainDataManager::instance->mainDataModel.settingsData;
    audioMixer->SetFloat("SFXVol", saved.soundPercent);
    audioMixer->SetFloat("MusicVol", saved.musicPercent);
  }
  object().SetActive(false);
}

}  // namespace game
