// The pause screen: stops game time, silences the mixer and shows the ride so far;
// leaving restores time and the saved mixer levels.
#pragma once

#include <string>

#include "game/core/Channel.h"
#include "game/menus/UIBaseStates.h"

namespace engine {
class AudioMixer;
class Label;
}  // namespace engine

namespace game {

class PauseView : public UIBaseStates {
 public:
  // Asked when the screen opens: the timer's display text.
  static inline Channel<std::string()> GetTime;
  // Asked right after GetTime: the coins earned so far, as text.
  static inline Channel<std::string()> GetCoins;
  // Never raised; kept for the distance label's wiring.
  static inline Channel<int()> GetDistance;

  engine::Label* totalDistance = nullptr;
  engine::Label* totalTime = nullptr;
  engine::Label* earnCoins = nullptr;
  engine::AudioMixer* audioMixer = nullptr;  // the engine's mixer unless set
  UIStates stateName = UIStates::Pause;

  // Handler of NavigationManager::GetDistanceupdate.
  void UpdateDistance(int dist);

  UIStates GetStateName() override { return stateName; }
  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
