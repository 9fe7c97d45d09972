// The parking zone of the destination stop: it tells when the bus has stood
// inside it long enough.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/core/Channel.h"

namespace engine {
class Collider;
class ParticleEffect;
class SceneObject;
}  // namespace engine

namespace game {

class TriggerEnter : public engine::Component {
 public:
  // Raised once the bus has stood parked for 3 s.
  static inline Channel<void()> ParkedSuccessfully;

  static constexpr const char* kBusTag = "Player_BUS";
  static constexpr int kCollidersToPark = 4;  // the bus template carries four tagged shells
  static constexpr double kParkSeconds = 3.0;
  static constexpr engine::Color kParkedColor{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr engine::Color kPartlyColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

  // Run-time: "Player_BUS" colliders inside the zone now.
  int TouchingCount = 0;
  // Scene: the parking sign shown while no part of the bus is inside.
  engine::SceneObject* ParkingLogo = nullptr;
  // Scene: the zone's marker effect; its colour shows the parking state.
  engine::ParticleEffect* parkingTriangle = nullptr;

  void LeveWin();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool parked_ = false;  // the ride ends once, even if more shells come in later
};

}  // namespace game
