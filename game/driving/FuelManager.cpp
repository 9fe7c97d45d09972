/*
 * Keeps the fuel level that the bus lowers through a channel and a refuelling coroutine raises
 * frame by frame. Refuel and the station steer that coroutine through isRefueling, while running_
 * records whether one is active. Burning and refilling both announce the new percentage.
 */
#include "game/driving/FuelManager.h"

#include "engine/core/Engine.h"
#include "game/driving/BusController.h"

namespace game {

void FuelManager::OnEnable() {
  BusController::FuelReduce.Add(this, [this](float v) { return DecreaseFuel(v); });
}

void FuelManager::OnDisable() {
  BusController::FuelReduce.Remove(this);
  // Left true, this would make Refuel return early after the component is enabled again, and no
  // refill could start.
  running_ = false;  // deactivation ends the routine
}

void FuelManager::OnFirstFrame() { Announce(); }

void FuelManager::Announce() {
  if (FuelUIUpdate.HasListeners()) FuelUIUpdate.Raise(percent());
}

bool FuelManager::DecreaseFuel(float value) {
  bool empty = true;
  // The test comes before the burn, so the last one may pass zero: a level of 0.5 less 1 gives
  // -0.5 and still answers false, and the next call answers true.
  if (m_FuelLevel >= 0) {
    m_FuelLevel -= value;
    empty = false;
  }
  IsFuelEmpty = empty;
  Announce();
  return empty;
}

void FuelManager::Refuel() {
  // Set before the check below, so a bus that leaves and returns before the routine looks again
  // simply keeps filling.
  isRefueling = true;
  if (running_) return;  // one routine at a time, whatever the station does
  running_ = true;
  routine_ = StartRoutine(Refuelling());
}

engine::Routine FuelManager::Refuelling() {
  while (m_FuelLevel < m_FuelMax && isRefueling) {
    m_FuelLevel += m_RefuelRate * static_cast<float>(engine().time().deltaTime);
    if (m_FuelLevel >= m_FuelMax) {
      m_FuelLevel = m_FuelMax;
      isRefueling = false;
    }
    Announce();
    co_await engine::NextFrame{};
  }
  running_ = false;
}

bool FuelManager::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "fuel") out = static_cast<double>(m_FuelLevel);
  else if (name == "percent") out = static_cast<double>(percent());
  else if (name == "isRefueling") out = isRefueling;
  else if (name == "IsFuelEmpty") out = IsFuelEmpty;
  else return false;
  return true;
}

}  // namespace game
