// The destination stop's arrival trigger: a short waiting countdown while the bus stands in it.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"

namespace engine {
class Collider;
}

namespace game {

class DestinationPoint : public engine::Component {
 public:
  // On the countdown's steps: seconds still to wait, and whether the label shows.
  static inline Channel<void(int, bool)> UITimeUpdate;
  // When the bus has stayed m_WaitingTime seconds (nothing in the game listens).
  static inline Channel<void()> ReachedDestination;

  static constexpr const char* kBusTag = "Player_BUS";

  // Scene: seconds the bus must stay inside.
  float m_WaitingTime = 3.0f;
  // Run-time: seconds left in the running countdown.
  int waitingTime = 0;

  void UITextUpdate();
  void DelayInvoke();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
