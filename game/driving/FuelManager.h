// The bus's fuel tank: burns what the bus reports, refills while it stands
// in a station, and announces the level as a percentage of the tank.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"

namespace game {

class FuelManager : public engine::Component {
 public:
  // The level as a percentage of the tank, on the first frame and at every change.
  static inline Channel<void(float)> FuelUIUpdate;

  float m_FuelLevel = 1000;
  float m_FuelMax = 1500;
  float m_RefuelRate = 200;  // per second
  bool IsFuelEmpty = false;
  bool isRefueling = false;

  // Burns fuel; answers true (and burns nothing) once the level has gone below 0.
  bool DecreaseFuel(float value);
  // Starts refuelling, unless a refuel is already running.
  void Refuel();
  float percent() const { return m_FuelMax > 0 ? m_FuelLevel / m_FuelMax * 100.0f : 0.0f; }
  bool refuelRunning() const { return routine_.id != 0 && running_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  engine::Routine Refuelling();
  void Announce();
  engine::RoutineHandle routine_;
  bool running_ = false;
};

}  // namespace game
