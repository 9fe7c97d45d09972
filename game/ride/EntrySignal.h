// A signal approach: the stop-line volume of one junction arm with its lamp
// post. It shows its light, tells the traffic cars inside what the light is,
// and judges the bus as it leaves the volume, telling the hub whether a fine
// is due.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Channel.h"
#include "game/core/Enums.h"

namespace engine {
class Material;
}

namespace game {

class CarAIController;
class SignalledVehicle;

class EntrySignal : public engine::Component {
 public:
  // Raised when a bus collider leaves the approach: true when the light was red.
  static inline Channel<void(bool)> GetTrafficSignal;

  static constexpr const char* kBusTag = "Player_BUS";
  static constexpr const char* kCarTag = "AIVehicle";
  static constexpr const char* kEmission = "_EMISSION";

  SignalStatus currentStatus = SignalStatus::GreenLight;  // green until the junction first sets it
  // The lamp post. Its mesh renderers, in tree order (the post's own first),
  // are its material slots: 0 the post (never touched), 1 red, 2 green, 3 yellow.
  engine::SceneObject* signalIndicator = nullptr;
  std::vector<engine::Ref<CarAIController>> vehiclesInSignal;  // traffic cars inside the volume
  // Navigation-mesh vehicles inside: always told the light itself (the queue rule of the
  // checkpoint cars, green for all when one leaves, would send them through a red).
  std::vector<engine::Ref<SignalledVehicle>> navVehiclesInSignal;

  // Sets the light: lamps, then every car inside is told.
  void SetSignalStatus(SignalStatus signalStatus);
  // Lights the lamp of a status and darkens the other two; any other value changes nothing.
  void SetSignalPost(SignalStatus signal);
  // Drops a car from the cars inside (a car given back to the pool leaves no exit behind).
  void Forget(const CarAIController* car);
  // The lamp material of a slot (1 red, 2 green, 3 yellow), or null when the post has none.
  engine::Material* LampMaterial(int slot) const;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  void JudgeBus();
  void TellCars(SignalStatus signal);
};

}  // namespace game
