// A signalled junction's cycle: one approach at a time gets green, then
// yellow, then the next approach in order; all others stand at red.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

class EntrySignal;

class TrafficSignalManager : public engine::Component {
 public:
  std::vector<EntrySignal*> m_EntryPoints;  // the approaches in cycle order; at least one
  float m_GreenTime = 10;                   // s of green per approach
  float m_YellowTime = 2;                   // s of yellow after it
  int currentIndex = 0;                     // the approach that has green or yellow

  void OnFirstFrame() override;
  // Every approach to red, the current one to green; yellow follows after the green time.
  void ChangeSignal();
  // The current approach to yellow; the next approach follows after the yellow time.
  void SetYellowLight();
  // Moves the turn on to the next approach, wrapping round.
  void NextSignal();

  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;
};

}  // namespace game
