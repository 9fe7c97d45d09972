// The signal cycle on delayed calls, so it runs on game time and stands still in pause.
#include "game/traffic/TrafficSignalManager.h"

#include "game/ride/EntrySignal.h"

namespace game {

// Passes green round the approaches in a loop of three steps: ChangeSignal books SetYellowLight,
// which books NextSignal, which moves currentIndex on and calls ChangeSignal again. With three
// approaches at the default times, each turn takes 12 s and the round 36 s.
void TrafficSignalManager::OnFirstFrame() { ChangeSignal(); }

void TrafficSignalManager::ChangeSignal() {
  for (EntrySignal* entry : m_EntryPoints) entry->SetSignalStatus(SignalStatus::RedLight);
  m_EntryPoints[static_cast<size_t>(currentIndex)]->SetSignalStatus(SignalStatus::GreenLight);
  Invoke("SetYellowLight", m_GreenTime, [this] { SetYellowLight(); });
}

void TrafficSignalManager::SetYellowLight() {
  m_EntryPoints[static_cast<size_t>(currentIndex)]->SetSignalStatus(SignalStatus::YellowLight);
  Invoke("NextSignal", m_YellowTime, [this] { NextSignal(); });
}

void TrafficSignalManager::NextSignal() {
  // With three approaches, index 2 becomes 0; an empty list would divide by zero here.
  currentIndex = (currentIndex + 1) % static_cast<int>(m_EntryPoints.size());
  ChangeSignal();
}

bool TrafficSignalManager::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "currentIndex") return false;
  out = static_cast<double>(currentIndex);
  return true;
}

}  // namespace game
